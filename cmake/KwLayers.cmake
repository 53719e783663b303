# The program's libraries in layers. Each folder is one layer; a library may
# link libraries of its own folder and of lower layers, never higher ones:
#
#   foundation -> ui -> store -> display -> search, telephone, memo -> shell
#
# (search, telephone and memo stand side by side and do not use each other;
# the pages before a run they share are ui's, and the shell hands the memo
# protocol the telephone's mode and count choice.) A logic
# library holds plain logic (formats, rules, generators, run state) and
# links Qt Core and other logic libraries only, never Qt Gui or Widgets, so
# no window can creep into what the tests check without a screen.
#
#   kw_library(<target> [LOGIC] SOURCES <files...> [LINKS <targets...>])
#
# kw_check_layers() runs once every folder is in and stops the configuration
# (and so every build and the test command) when a library breaks the rules.

set(KW_LAYER_RANK_foundation 0)
set(KW_LAYER_RANK_ui 1)
set(KW_LAYER_RANK_store 2)
set(KW_LAYER_RANK_display 3)
set(KW_LAYER_RANK_search 4)
set(KW_LAYER_RANK_telephone 4)
set(KW_LAYER_RANK_memo 4)
set(KW_LAYER_RANK_shell 5)

function(kw_library name)
  cmake_parse_arguments(L "LOGIC" "" "SOURCES;LINKS" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(NOT DEFINED KW_LAYER_RANK_${folder})
    message(FATAL_ERROR "${name}: the folder ${folder} has no place in the layers (cmake/KwLayers.cmake)")
  endif()
  qt_add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_LINKS})
  set_target_properties(${name} PROPERTIES KW_LAYER ${folder} KW_LOGIC ${L_LOGIC})
  set_property(GLOBAL APPEND PROPERTY KW_LIBRARIES ${name})
endfunction()

# Every target a library links, directly or through other libraries of the
# program; Qt's and the system's own targets are not followed further.
function(_kw_link_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    get_target_property(links ${current} LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(link ${links})
      string(REGEX REPLACE "^\\$<TARGET_NAME_IF_EXISTS:(.*)>$" "\\1" link "${link}")
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${link})
      if(TARGET ${link})
        get_target_property(layer ${link} KW_LAYER)
        if(layer)
          list(APPEND queue ${link})
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(kw_check_layers)
  get_property(libraries GLOBAL PROPERTY KW_LIBRARIES)
  set(problems "")
  foreach(lib ${libraries})
    get_target_property(layer ${lib} KW_LAYER)
    get_target_property(logic ${lib} KW_LOGIC)
    set(rank ${KW_LAYER_RANK_${layer}})

    # Direct links: nothing from a higher layer, nothing from a neighbour
    # of the same rank.
    get_target_property(links ${lib} LINK_LIBRARIES)
    foreach(link ${links})
      string(REGEX REPLACE "^\\$<TARGET_NAME_IF_EXISTS:(.*)>$" "\\1" link "${link}")
      if(TARGET ${link})
        get_target_property(other ${link} KW_LAYER)
        if(other)
          set(other_rank ${KW_LAYER_RANK_${other}})
          if(other_rank GREATER rank OR (other_rank EQUAL rank AND NOT other STREQUAL layer))
            list(APPEND problems "${lib} (${layer}/) links ${link} of ${other}/, which is not below it")
          endif()
        endif()
      endif()
    endforeach()

    if(logic)
      _kw_link_closure(${lib} closure)
      foreach(link ${closure})
        if(link MATCHES "^Qt6?::" AND NOT link MATCHES "^Qt6?::Core$")
          list(APPEND problems "${lib} is plain logic but links ${link}")
        elseif(TARGET ${link})
          get_target_property(other ${link} KW_LAYER)
          get_target_property(other_logic ${link} KW_LOGIC)
          if(other AND NOT other_logic)
            list(APPEND problems "${lib} is plain logic but links the screens library ${link}")
          endif()
        endif()
      endforeach()
    endif()
  endforeach()
  if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "The libraries break the layers (cmake/KwLayers.cmake):\n  ${text}")
  endif()
endfunction()
