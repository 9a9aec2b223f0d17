# cmake -DDB_DIR=<db folder> -DPROGRAM_RELEASE=<x.y> -DOUTPUT=<header> -P SchemaRelease.cmake
# The release of the database structure: the program's release followed by "+" and the first 12
# hex digits of the SHA-256 of each listed script's path and SHA-256, in the order scripts.txt runs
# them. Any change to a listed script, or to the list, gives another release; comment lines of the
# list do not. The header is rewritten only when the release changes.
cmake_minimum_required(VERSION 3.25)
file(READ ${DB_DIR}/scripts.txt manifest)
string(REGEX MATCHALL "[^\n]+" lines "${manifest}")
set(listing "")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line AND NOT line MATCHES "^#")
    file(SHA256 ${DB_DIR}/${line} digest)
    string(APPEND listing "${line} ${digest}\n")
  endif()
endforeach()
string(SHA256 digest "${listing}")
string(SUBSTRING ${digest} 0 12 digest)
set(release "${PROGRAM_RELEASE}+${digest}")
set(quote "\"")
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "// Generated from db/scripts.txt and the scripts it lists.\n#define FOLHA_VERSAO ${quote}${release}${quote}\n")
