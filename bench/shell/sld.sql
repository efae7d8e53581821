-- Balance file of client @mnd in one query: its badges valid today, each
-- with its holder's vacation carry-over of this year, latest vacation row
-- before now, yesterday's shift time-off with the yearly value, the balance
-- sums of the latest balance day before today and the latest traffic-light
-- value; then the summary fields of the sample's SaldoRXK.ini.
WITH badges AS (
  SELECT DISTINCT ASWNUM, AWVSTO, ASWLIZ, ASWMND, ASWPNR
  FROM main.VLS301ASW, main.VLS113AWV, c.VLS300PNR
  WHERE ASWNUM = AWVNUM AND ASWMND = @mnd AND ASWPNR = PNRNUM
    AND ((@today >= ASWGVO AND ASWGBI IS NULL) OR (@today <= ASWGBI AND ASWGVO IS NULL)
         OR (@today >= ASWGVO AND @today <= ASWGBI))),
carry AS (
  SELECT URVPNR AS person, coalesce(URVVJR, 0.0) AS uvj, coalesce(URVGUR, 0.0) AS uan,
         coalesce(URVGUR, 0.0) - coalesce(URVVJR, 0.0) + coalesce(URVVTG, 0.0) AS ulj
  FROM c.VLS332URV WHERE URVJHR = @year),
vacation AS (
  SELECT UTGPNR AS person, UTGGUT AS uge, UTGVTG AS uvp, UTGRTG AS urs
  FROM c.VLS332UTG
  JOIN (SELECT UTGPNR AS p, max(UTGDTM) AS d FROM c.VLS332UTG WHERE UTGDTM < @now GROUP BY UTGPNR)
    ON UTGPNR = p AND UTGDTM = d),
shift AS (
  SELECT SFZPNR AS person, coalesce(SFZANS, 0) + coalesce(SFZGEN, 0) + coalesce(SFZRST, 0) + coalesce(SFZVPL, 0)
           + coalesce(SFZANT, 0) AS sum, SFVVTG AS svj
  FROM c.VLS332SFZ LEFT JOIN c.VLS332SFV ON SFVPNR = SFZPNR AND SFVJHR = @yesterday_year
  WHERE SFZDTM = @today - 1),
balance AS (
  SELECT TGBPNR AS person, strftime('%Y%m%d', TGBDTM * 86400, 'unixepoch') AS day, TGBSA1 + TGBVT1 AS sa1,
         TGBSA2 + TGBVT2 AS sa2, TGBSA3 + TGBVT3 AS sa3, TGBSA4 + TGBVT4 AS sa4, TGBSA5 + TGBVT5 AS sa5,
         TGBSA6 + TGBVT6 AS sa6, TGBSA7 + TGBVT7 AS sa7
  FROM c.VLS320TGB
  JOIN (SELECT TGBPNR AS p, max(TGBDTM) AS d FROM c.VLS320TGB WHERE TGBDTM < @today AND TGBZTR = 1 GROUP BY TGBPNR)
    ON TGBPNR = p AND TGBDTM = d
  WHERE TGBZTR = 1),
light AS (
  SELECT TAGPNR AS person, TAGAKP AS value
  FROM c.VLS327TAG
  JOIN (SELECT TAGPNR AS p, max(TAGTAG) AS d FROM c.VLS327TAG WHERE TAGTAG < @today GROUP BY TAGPNR)
    ON TAGPNR = p AND TAGTAG = d),
lines AS (
  SELECT ASWNUM, AWVSTO, ASWLIZ, ASWMND, balance.day, coalesce(sa1, 0) AS sa1, coalesce(sa2, 0) AS sa2,
         coalesce(sa3, 0) AS sa3, coalesce(sa4, 0) AS sa4, coalesce(sa5, 0) AS sa5, coalesce(sa6, 0) AS sa6,
         coalesce(sa7, 0) AS sa7, coalesce(uvj, 0) AS uvj, coalesce(ulj, 0) AS ulj, coalesce(uan, 0) AS uan,
         coalesce(uge, 0) AS uge, coalesce(uvp, 0) AS uvp, coalesce(urs, 0) AS urs, coalesce(shift.sum, 0) AS shift,
         coalesce(svj, 0) AS svj, coalesce(light.value, -1) AS light
  FROM badges
  LEFT JOIN carry ON carry.person = ASWPNR
  LEFT JOIN vacation ON vacation.person = ASWPNR
  LEFT JOIN shift ON shift.person = ASWPNR
  LEFT JOIN balance ON balance.person = ASWPNR
  LEFT JOIN light ON light.person = ASWPNR)
SELECT printf('%-50s%-8s%-5s%-5s%-8s', ASWNUM, AWVSTO, ASWLIZ, ASWMND, day) ||
       -- W02 ... W08: SA1 in hours and minutes, then the vacation values
       printf('%s%9s', iif(sa1 < 0, '-', '+'), printf('%d,%02d', abs(sa1) / 60, abs(sa1) % 60)) ||
       iif(uvj = 0, '      0,00',
           printf('%s%9s', iif(uvj < 0, '-', '+'), replace(printf('%.2f', abs(uvj)), '.', ','))) ||
       iif(ulj = 0, '      0,00',
           printf('%s%9s', iif(ulj < 0, '-', '+'), replace(printf('%.2f', abs(ulj)), '.', ','))) ||
       iif(uge = 0, '      0,00',
           printf('%s%9s', iif(uge < 0, '-', '+'), replace(printf('%.2f', abs(uge)), '.', ','))) ||
       iif(uvp = 0, '      0,00',
           printf('%s%9s', iif(uvp < 0, '-', '+'), replace(printf('%.2f', abs(uvp)), '.', ','))) ||
       iif(urs = 0, '      0,00',
           printf('%s%9s', iif(urs < 0, '-', '+'), replace(printf('%.2f', abs(urs)), '.', ','))) ||
       iif(uan = 0, '      0,00',
           printf('%s%9s', iif(uan < 0, '-', '+'), replace(printf('%.2f', abs(uan)), '.', ','))) ||
       -- W09 ... W16: SA2 ... SA7, SA1 + SA2, SA2 + SA3 in hours and minutes
       printf('%s%9s', iif(sa2 < 0, '-', '+'), printf('%d,%02d', abs(sa2) / 60, abs(sa2) % 60)) ||
       printf('%s%9s', iif(sa3 < 0, '-', '+'), printf('%d,%02d', abs(sa3) / 60, abs(sa3) % 60)) ||
       printf('%s%9s', iif(sa4 < 0, '-', '+'), printf('%d,%02d', abs(sa4) / 60, abs(sa4) % 60)) ||
       printf('%s%9s', iif(sa5 < 0, '-', '+'), printf('%d,%02d', abs(sa5) / 60, abs(sa5) % 60)) ||
       printf('%s%9s', iif(sa6 < 0, '-', '+'), printf('%d,%02d', abs(sa6) / 60, abs(sa6) % 60)) ||
       printf('%s%9s', iif(sa7 < 0, '-', '+'), printf('%d,%02d', abs(sa7) / 60, abs(sa7) % 60)) ||
       printf('%s%9s', iif(sa1 + sa2 < 0, '-', '+'), printf('%d,%02d', abs(sa1 + sa2) / 60, abs(sa1 + sa2) % 60)) ||
       printf('%s%9s', iif(sa2 + sa3 < 0, '-', '+'), printf('%d,%02d', abs(sa2 + sa3) / 60, abs(sa2 + sa3) % 60)) ||
       -- F01 ... F04 and F10 as SaldoRXK.ini configures them, F05 ... F09 empty
       printf('%-12s%7s%s', 'Gleitzeit', printf('%d,%02d', abs(sa1 + sa2) / 60, abs(sa1 + sa2) % 60),
              iif(sa1 + sa2 < 0, '-', ' ')) ||
       printf('%-12s%7s%s', 'Resturlaub', replace(printf('%.2f', abs(uvj + ulj)), '.', ','),
              iif(uvj + ulj < 0, '-', ' ')) ||
       printf('%-12s%7s ', 'Schichtfrei', replace(printf('%.2f', shift), '.', ',')) ||
       printf('%-12s%7s ', 'Schicht Vorj', replace(printf('%.2f', svj), '.', ',')) ||
       printf('%100s', '') ||
       printf('%-12s%7s%s', 'Bereitschaft', printf('%d,%02d', abs(sa5) / 60, abs(sa5) % 60), iif(sa5 < 0, '-', ' ')) ||
       printf('%5dx', light)
FROM lines;
