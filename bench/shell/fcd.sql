-- Function-code file of client @mnd: the codes sent to the terminals.
SELECT printf('%-5s%-5s%-3s%-2s%-50s%-5s%-5sx', @liz, @mnd, FCDNUM, FCDKRT, FCDTXT, FCDTYP, coalesce(FCDFCD, -9))
FROM c.VLS131FCD
WHERE FCDMAP = 1
ORDER BY FCDNUM;
