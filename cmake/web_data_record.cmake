# cmake -DPACKAGE=velquora.data -DRECORD=velquora.data.json -P web_data_record.cmake
# The size and digest the page checks a downloaded data package against.
file(SIZE ${PACKAGE} size)
file(SHA256 ${PACKAGE} digest)
file(WRITE ${RECORD} "{\"size\":${size},\"sha256\":\"${digest}\"}\n")
