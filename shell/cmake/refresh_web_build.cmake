# Builds the page (npm run build in WEB_DIR) when a source is newer than its last build.
include("${CMAKE_CURRENT_LIST_DIR}/web_sources.cmake")

set(stamp "${WEB_DIR}/dist/index.html")
set(stale FALSE)
if(NOT EXISTS "${stamp}")
  set(stale TRUE)
else()
  file(TIMESTAMP "${stamp}" stamp_time "%s")
  corvane_web_sources(sources "${WEB_DIR}")
  foreach(source IN LISTS sources)
    file(TIMESTAMP "${source}" source_time "%s")
    if(source_time GREATER stamp_time)
      set(stale TRUE)
      break()
    endif()
  endforeach()
endif()

if(stale)
  message(STATUS "Building the web app")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "CORVANE_BACKEND_URL=${BACKEND_URL}"
            "CORVANE_BACKEND_ANON_KEY=${BACKEND_ANON_KEY}" "${NPM}" run build --silent
    WORKING_DIRECTORY "${WEB_DIR}"
    RESULT_VARIABLE result)
  if(result)
    message(FATAL_ERROR "The web app's build failed")
  endif()
endif()
