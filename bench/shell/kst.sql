-- Cost-centre file of client @mnd: the cost centres not retired.
SELECT printf('%-30s%-5s%-5s%-7s%-7s%-30s%-50sx', rtrim(KSTNUM), @mnd, @liz, coalesce(KSTAPZ, ''), '',
              rtrim(KSTTXT), rtrim(KSTERF))
FROM c.O1003KSTSTELLE
WHERE (KSTSTA <> 4 AND KSTSTA <> 8) OR KSTSTA IS NULL
ORDER BY KSTNUM;
