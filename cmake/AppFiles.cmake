# The app descriptor travels beside the program as app/tinyclinic-app.xml.
configure_file(${CMAKE_SOURCE_DIR}/assets/app/tinyclinic-app.xml ${CMAKE_BINARY_DIR}/app/tinyclinic-app.xml COPYONLY)
