# Runs one JVM host scenario under -Xcheck:jni and judges the VM's own output.
#   -DJAVA= -DLIB_DIR= -DRUNNER_CLASSES= -DFIXTURE_CLASSES= -DSCENARIO= -DWORK_DIR=
#   -DEXPECT=clean              exit 0 and not one JNI warning or fatal error
#   -DEXPECT=local-ref-warning  the VM reports the local references leaked on purpose
#   -DRUNNER=                   (scenario "trace") the desktop runner, whose --host-trace
#                               lines must be the calls the JVM host received
#   -DPRELOAD=                  sanitizer runtimes to load before the VM
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

set(scenario_args "${SCENARIO}")
if(SCENARIO STREQUAL "full")
  list(APPEND scenario_args "${WORK_DIR}/UserDefault.json")
endif()

get_filename_component(repo_root "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)  # Resources/ is found from here

# The device language must come from the host, as on a phone, not from this shell's locale.
# The usage hit goes to a closed loopback port instead of the collection service.
set(env_args --unset=LC_ALL --unset=LC_MESSAGES --unset=LANG BABY_ANALYTICS_HOST=127.0.0.1:9)
if(PRELOAD)
  # The VM uses SIGSEGV itself (null checks, stack banging): the sanitizer must leave it be.
  list(APPEND env_args "LD_PRELOAD=${PRELOAD}"
    "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0:use_sigaltstack=0")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${env_args}
    "${JAVA}" -Xcheck:jni -Djava.library.path=${LIB_DIR} -cp "${RUNNER_CLASSES}"
    JniHostRunner "${FIXTURE_CLASSES}" ${scenario_args}
  WORKING_DIRECTORY "${repo_root}"
  # The whole game is played inside the VM: generous, for a loaded two-core machine.
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 840)
set(output "${out}${err}")
file(WRITE "${WORK_DIR}/jvm.log" "${output}")
message("${output}")

set(failed FALSE)
macro(fail text)
  message("FAIL: ${text}")
  set(failed TRUE)
endmacro()

# -Xcheck:jni reports "WARNING in native method: ...", "WARNING: JNI local refs: N, exceeds
# capacity: M" and "FATAL ERROR in native method: ..."; a crash leaves an hs_err file.
string(REGEX MATCHALL "[^\n]*(WARNING|FATAL ERROR|hs_err)[^\n]*" jni_complaints "${output}")
if(EXPECT STREQUAL "local-ref-warning")
  if(NOT output MATCHES "WARNING: JNI local refs: [0-9]+, exceeds capacity")
    fail("the VM did not report the local references leaked on a native thread; the clean runs prove nothing")
  endif()
else()
  if(NOT rc EQUAL 0)
    fail("the JVM exited with ${rc}")
  endif()
  if(jni_complaints)
    string(REPLACE ";" "\n  " listed "${jni_complaints}")
    fail("the VM complained:\n  ${listed}")
  endif()
endif()

if(SCENARIO STREQUAL "trace")
  # JNI signatures hold semicolons, CMake's list separator: they travel as "<semicolon>".
  string(REPLACE ";" "<semicolon>" out "${out}")
  string(REGEX MATCHALL "jvm host: [^\n]*" jvm_calls "${out}")
  list(TRANSFORM jvm_calls REPLACE "^jvm host: " "")
  # The same session on the desktop: play tapped at frame 400, 500 frames in all.
  file(WRITE "${WORK_DIR}/play.replay" "400 down 380 315\n401 up 380 315\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env BABY_ANALYTICS_HOST=127.0.0.1:9
      "${RUNNER}" --headless --host-trace --lang en --seed 1 --frames 500 --replay "${WORK_DIR}/play.replay"
    WORKING_DIRECTORY "${repo_root}"
    OUTPUT_VARIABLE runner_out ERROR_VARIABLE runner_err RESULT_VARIABLE runner_rc TIMEOUT 120)
  file(WRITE "${WORK_DIR}/runner.log" "${runner_out}${runner_err}")
  string(REPLACE ";" "<semicolon>" runner_out "${runner_out}")
  string(REGEX MATCHALL "host call: [^\n]*" runner_calls "${runner_out}")
  if(NOT runner_rc EQUAL 0)
    fail("the desktop runner exited with ${runner_rc}: ${runner_err}")
  endif()
  list(LENGTH jvm_calls jvm_count)
  list(FIND jvm_calls "host call: com/larkspur/engine/EngineActivity.showInterstitialAd()V ()" ad_at)
  if(jvm_count LESS 5 OR ad_at EQUAL -1)
    fail("the JVM session did not reach the level screen (${jvm_count} calls)")
  endif()
  if(NOT jvm_calls STREQUAL runner_calls)
    string(REPLACE ";" "\n  " jvm_listed "${jvm_calls}")
    string(REPLACE ";" "\n  " runner_listed "${runner_calls}")
    string(REPLACE "<semicolon>" ";" jvm_listed "${jvm_listed}")
    string(REPLACE "<semicolon>" ";" runner_listed "${runner_listed}")
    fail("--host-trace and the JVM host differ\nJVM host received:\n  ${jvm_listed}\n--host-trace printed:\n  ${runner_listed}")
  else()
    string(REPLACE ";" "\n  " listed "${jvm_calls}")
    string(REPLACE "<semicolon>" ";" listed "${listed}")
    message("--host-trace and the JVM host agree on ${jvm_count} calls:\n  ${listed}")
  endif()
endif()

if(failed)
  message(FATAL_ERROR "JVM host test ${SCENARIO} failed (full output in ${WORK_DIR}/jvm.log)")
endif()
