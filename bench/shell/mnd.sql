-- Client master file: every client row once, by client number.
SELECT printf('%-5s%-5s%-50s%-5s%-14s%-50sx', MNDLIZ, MNDNUM, MNDNA1, MNDSTA, changed, MNDERF)
FROM (SELECT DISTINCT MNDLIZ, MNDNUM, MNDNA1, MNDSTA,
             strftime('%Y%m%d%H%M%S', round(MNDDAT * 86400), 'unixepoch') AS changed, MNDERF
      FROM VLS112MND)
ORDER BY MNDNUM;
