# One switch turns AddressSanitizer and UndefinedBehaviorSanitizer (with float-to-integer
# overflow checks, which GCC leaves out of "undefined") on for the whole tree,
# the SDK library included, and makes any report fatal so a test run fails on it.
if(MORLIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
endif()

# ThreadSanitizer cannot share a build with AddressSanitizer; it gets a tree of its own, in
# which CI builds and runs the tests that drive the audio and UI threads together.
if(MORLIX_SANITIZE_THREAD)
  if(MORLIX_SANITIZE)
    message(FATAL_ERROR "MORLIX_SANITIZE_THREAD and MORLIX_SANITIZE need separate build trees")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=thread)
endif()
