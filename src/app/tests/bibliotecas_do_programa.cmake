# Run by CTest (cmake -P): fails when the program lists among the libraries it needs (the NEEDED
# entries of its dynamic section) one that it must not link: Qt Network (the program reaches the
# network through libcurl), or libcrypto and libxml2, which it loads on first use
# (platform/core/OpenSsl.h, LibXml2.h).
#   cmake -DPROGRAMA=<program> -DREADELF=<readelf> -P bibliotecas_do_programa.cmake
if(NOT EXISTS "${PROGRAMA}")
  # The sanitized suite builds only the test programs it runs.
  message("PULADO: ${PROGRAMA} ainda não foi gerado")
  return()
endif()
execute_process(COMMAND "${READELF}" -d "${PROGRAMA}" OUTPUT_VARIABLE secao RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${READELF} não leu ${PROGRAMA}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" linhas "${secao}")
if(NOT linhas)
  message(FATAL_ERROR "${PROGRAMA} não lista biblioteca alguma: a leitura da seção dinâmica mudou?")
endif()
set(proibidas)
foreach(linha IN LISTS linhas)
  string(REGEX REPLACE ".*\\[([^]]+)\\]" "\\1" biblioteca "${linha}")
  if(biblioteca MATCHES "^(libQt6Network|libcrypto|libxml2)\\.so")
    list(APPEND proibidas ${biblioteca})
  endif()
endforeach()
if(proibidas)
  list(JOIN proibidas ", " texto)
  message(FATAL_ERROR "${PROGRAMA} liga ${texto}, que devem ser carregadas no primeiro uso")
endif()
