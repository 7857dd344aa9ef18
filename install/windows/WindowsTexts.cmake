# The papers beside zunk.exe as a Windows player opens them: each one a .txt
# file that Notepad opens, with Windows line ends, and a text that links
# another one (libjpeg-turbo's licence its README, an attribution of a part
# of Qt its licence file) names it as shipped. Run by the build:
#   cmake -DLICENSE=<the game's licence> -DLICENCES=<the toolchain's licenses/>
#         -DOUTPUT=<folder> -P WindowsTexts.cmake
# The toolchain names its licences PART-NAME (NAME as in PART's source) or
# PART.md; each part but Qt's own has a PART-qt_attribution.json or a PART.md.

function(shipped_name name out)
  if(name MATCHES "\\.[Tt][Xx][Tt]$")
    set(${out} "${name}" PARENT_SCOPE)
  elseif(name MATCHES "^(.+)\\.(md|json)$")
    set(${out} "${CMAKE_MATCH_1}.txt" PARENT_SCOPE)
  else()
    set(${out} "${name}.txt" PARENT_SCOPE)
  endif()
endfunction()

# Writes text with Windows line ends, whatever ends it came with.
function(write_crlf path text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${path}" "${text}")
endfunction()

file(REMOVE_RECURSE "${OUTPUT}/licenses")
file(MAKE_DIRECTORY "${OUTPUT}/licenses")
file(READ "${LICENSE}" text)
write_crlf("${OUTPUT}/LICENSE.txt" "${text}")

file(GLOB names RELATIVE "${LICENCES}" "${LICENCES}/*")
set(parts "")
foreach(name IN LISTS names)
  # One test at a time: a failed match clears CMAKE_MATCH_1.
  if(name MATCHES "^(.+)-qt_attribution\\.json$")
    list(APPEND parts "${CMAKE_MATCH_1}")
  elseif(name MATCHES "^(.+)\\.md$")
    list(APPEND parts "${CMAKE_MATCH_1}")
  endif()
endforeach()

foreach(name IN LISTS names)
  file(READ "${LICENCES}/${name}" text)
  foreach(part IN LISTS parts)
    if(NOT name MATCHES "^${part}[-.]")
      continue()
    endif()
    # Where this text names a sibling by its name in the part's source.
    foreach(sibling IN LISTS names)
      if(NOT sibling MATCHES "^${part}-(.+)$")
        continue()
      endif()
      string(REGEX REPLACE "([][.+*?^$()])" "\\\\\\1" original "${CMAKE_MATCH_1}")
      shipped_name("${sibling}" target)
      string(REGEX REPLACE "\\]\\(${original}\\)" "](${target})" text "${text}")
      string(REGEX REPLACE "\"LicenseFile\": \"${original}\"" "\"LicenseFile\": \"${target}\"" text "${text}")
    endforeach()
  endforeach()
  shipped_name("${name}" shipped)
  write_crlf("${OUTPUT}/licenses/${shipped}" "${text}")
endforeach()
