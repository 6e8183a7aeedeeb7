# One switch turns AddressSanitizer and UndefinedBehaviorSanitizer (with float-to-integer
# overflow checks, which GCC leaves out of "undefined") on for the whole tree,
# the SDK library included, and makes any report fatal so a test run fails on it.
if(MORLIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
endif()
