# The selective export by download key: the queued badges' records from the
# selective writers of the master and terminal areas, with its queue cursor.
list(APPEND SSTRXK_EXPORT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../sql/selektiv_sql.cc
  ${CMAKE_CURRENT_LIST_DIR}/selektiv.cc)
