# Strict warnings for our own targets; third-party code is compiled or included as SYSTEM.
function(morlix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
