# The stored impulse responses. The generator (tools/irgen, target morlix_irgen) is built for
# this machine and run once per build tree; its binary output is pulled into the dsp library
# by the assembler's .incbin as one read-only block, so every module linking dsp carries it and
# no large source file is compiled. The block is rebuilt whenever the generator changes.
set(MORLIX_IR_BLOB "${CMAKE_CURRENT_BINARY_DIR}/impulse_responses.bin")
set(MORLIX_IR_ASM "${CMAKE_CURRENT_BINARY_DIR}/impulse_responses.S")

add_custom_command(
  OUTPUT "${MORLIX_IR_BLOB}"
  COMMAND morlix_irgen "${MORLIX_IR_BLOB}"
  DEPENDS morlix_irgen
  COMMENT "Generating the stored impulse responses"
  VERBATIM)

file(GENERATE OUTPUT "${MORLIX_IR_ASM}" CONTENT "  .section .rodata
  .balign 64
  .globl morlix_impulse_response_data
  .hidden morlix_impulse_response_data
  .type morlix_impulse_response_data, @object
morlix_impulse_response_data:
  .incbin \"${MORLIX_IR_BLOB}\"
  .size morlix_impulse_response_data, . - morlix_impulse_response_data
  .globl morlix_impulse_response_data_end
  .hidden morlix_impulse_response_data_end
morlix_impulse_response_data_end:
  .section .note.GNU-stack,\"\",@progbits
")

enable_language(ASM)
target_sources(dsp PRIVATE "${MORLIX_IR_ASM}" "${MORLIX_IR_BLOB}")
set_source_files_properties("${MORLIX_IR_ASM}" PROPERTIES OBJECT_DEPENDS "${MORLIX_IR_BLOB}")
