# The manual pages as plain text for Windows, where no man reads roff:
# rendered with groff at build time into build-windows/doc/<page>.txt, with
# CR LF line ends for Notepad. SSTRXK_MANUAL_TEXTS lists the files; without
# groff the roff sources are installed instead.
find_program(SSTRXK_GROFF_PROGRAM groff)
set(SSTRXK_MANUAL_TEXTS)
foreach(_page sstrxk sstrxk-ini sstrxk-imp)
  set(_roff ${PROJECT_BINARY_DIR}/doc/${_page}.1)
  if(SSTRXK_GROFF_PROGRAM)
    set(_text ${PROJECT_BINARY_DIR}/doc/${_page}.txt)
    # -c -b -u: plain characters, no overstriking for bold or underline.
    add_custom_command(OUTPUT ${_text}
      COMMAND sh -c "'${SSTRXK_GROFF_PROGRAM}' -man -Tascii -P-c -P-b -P-u '${_roff}' | sed 's/$/\\r/' > '${_text}'"
      DEPENDS ${_roff}
      COMMENT "Rendering ${_page}.1 as text"
      VERBATIM)
    list(APPEND SSTRXK_MANUAL_TEXTS ${_text})
  else()
    list(APPEND SSTRXK_MANUAL_TEXTS ${_roff})
  endif()
endforeach()
add_custom_target(sstrxk_manual_texts ALL DEPENDS ${SSTRXK_MANUAL_TEXTS})
