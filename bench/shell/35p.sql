-- Permission file: the rules of every reader's control area.
SELECT printf('%-255s%-3s%-5s%-2s%-2s%-3s%-5s%-5s%-1sx', terminal, '001', klasse, reader, reader,
              substr(klasse, 1, 3), area, zone, CASE WHEN booking = 1 THEN '1' ELSE '0' END)
FROM (SELECT DISTINCT ZLSTRM AS terminal, ZBRZBK AS klasse, printf('%02d', ZLSLES) AS reader, ZLSZKO AS area,
             ZBRZZZ AS zone, coalesce(ZBRZTB, 0) AS booking
      FROM VLS401ZLS, VLS402ZKO, VLS404ZBR
      WHERE ZLSZKO = ZKONUM AND ZLSZKO = ZBRZKO
        AND coalesce(ZLSSTA, 0) NOT IN (4, 8) AND coalesce(ZKOSTA, 0) NOT IN (4, 8)
        AND coalesce(ZBRSTA, 0) NOT IN (4, 8))
ORDER BY terminal, klasse, reader;
