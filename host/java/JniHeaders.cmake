# JNI::JNI with the headers of the JDK that javac on the PATH belongs to, for a library built for
# another machine's VM (the JNI headers are the same on every Linux machine).
find_program(KORVALO_JAVAC javac REQUIRED)
file(REAL_PATH "${KORVALO_JAVAC}" korvalo_javac_path)
cmake_path(GET korvalo_javac_path PARENT_PATH korvalo_java_bin)
cmake_path(GET korvalo_java_bin PARENT_PATH korvalo_jdk)
find_path(KORVALO_JNI_INCLUDE jni.h PATHS ${korvalo_jdk}/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(JNI_INCLUDE_DIRS ${KORVALO_JNI_INCLUDE} ${KORVALO_JNI_INCLUDE}/linux)
add_library(JNI::JNI INTERFACE IMPORTED)
set_target_properties(JNI::JNI PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${JNI_INCLUDE_DIRS}")
