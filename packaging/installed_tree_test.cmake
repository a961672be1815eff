# Installs the build into a scratch folder twice, as an ordinary install (bin/ and
# share/hollowmere/content/) and as the release folder (the player with content/ beside it).
# Each installed player renders the first frames with no --data from a folder without
# graphics.pck; it must say it plays its own installed content, and its frames must be the
# build tree's, byte for byte.
# LAUNCHER, if given, is the command line that runs the player (a cross build's emulator).
#   cmake -DBUILD_DIR=... -DPLAYER=... [-DLAUNCHER=...] -DCONTENT_DIR=... -DSCRATCH=... -P installed_tree_test.cmake
set(frame_range --from 0 --to 80)
separate_arguments(launcher UNIX_COMMAND "${LAUNCHER}")
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/elsewhere)

# Runs a command in the folder without show files; stops the test unless it exits with 0.
# Leaves what it wrote on stderr in run_errors.
function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${SCRATCH}/elsewhere RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}\nexit status ${status}\n${output}${errors}")
  endif()
  set(run_errors "${errors}" PARENT_SCOPE)
endfunction()

# The frames of folder, by name; stops the test if there are none.
function(frames_in folder result)
  file(GLOB names RELATIVE ${folder} ${folder}/frame-*.png)
  if(NOT names)
    message(FATAL_ERROR "no frames in ${folder}")
  endif()
  set(${result} ${names} PARENT_SCOPE)
endfunction()

run(${launcher} ${PLAYER} --data ${CONTENT_DIR} --frames ${SCRATCH}/built ${frame_range})
frames_in(${SCRATCH}/built built_frames)

# Installs the build under SCRATCH/name (further install options after content), renders the
# frames with the installed player (player, relative to that root) and checks that it used the
# content folder beside it (content, relative too) and gave the build tree's frames.
function(check_install name player content)
  set(root ${SCRATCH}/${name})
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${root} ${ARGN})
  run(${launcher} ${root}/${player} --frames ${SCRATCH}/${name}-frames ${frame_range})
  string(FIND "${run_errors}" "show data from the default content ${root}/${content}\n" said)
  if(said EQUAL -1)
    message(FATAL_ERROR "${name} install: the player did not use ${root}/${content}:\n${run_errors}")
  endif()
  frames_in(${SCRATCH}/${name}-frames frames)
  if(NOT frames STREQUAL built_frames)
    message(FATAL_ERROR "${name} install: frames ${frames}, the build tree's ${built_frames}")
  endif()
  foreach(frame ${frames})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/built/${frame}
                            ${SCRATCH}/${name}-frames/${frame} RESULT_VARIABLE different)
    if(different)
      message(FATAL_ERROR "${name} install: ${frame} differs from the build tree's")
    endif()
  endforeach()
endfunction()

check_install(ordinary bin/hollowmere share/hollowmere/content)
check_install(release hollowmere content --component release)
file(REMOVE_RECURSE ${SCRATCH})
