# Makes the build folder look like an installation: the media folders and
# the task files lie beside the program. Links where the platform allows,
# copies otherwise.
foreach(item BMP WAV HLP std.cfg bmp.cfg)
  set(src ${CMAKE_SOURCE_DIR}/media/${item})
  set(dst ${CMAKE_BINARY_DIR}/${item})
  if(EXISTS ${src} AND NOT EXISTS ${dst} AND NOT IS_SYMLINK ${dst})
    file(CREATE_LINK ${src} ${dst} COPY_ON_ERROR SYMBOLIC)
  endif()
endforeach()
