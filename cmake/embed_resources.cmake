# morlix_embed_resources(<target> RESOURCES <name>=<file> ...)
#
# Links the files into <target> as named module resources, found at run time through
# platform::findResource(name). Each file is pulled in with the assembler's .incbin, so
# large blobs cost no compile time; a generated table maps names to the data.
# Use it once per final program or module (it defines the one resource table).
function(morlix_embed_resources target)
  cmake_parse_arguments(E "" "" "RESOURCES" ${ARGN})
  set(asm "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.S")
  set(body "  .section .rodata\n")
  set(table "  .section .data.rel.ro\n  .globl morlix_resource_table\n  .hidden morlix_resource_table\n  .balign 8\nmorlix_resource_table:\n")
  set(names "")
  set(depends "")
  set(index 0)
  foreach(pair IN LISTS E_RESOURCES)
    string(FIND "${pair}" "=" eq)
    string(SUBSTRING "${pair}" 0 ${eq} name)
    math(EXPR start "${eq} + 1")
    string(SUBSTRING "${pair}" ${start} -1 file)
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND depends "${file}")
    string(APPEND body "  .balign 16\nmorlix_res_${index}:\n  .incbin \"${file}\"\nmorlix_res_${index}_end:\n  .byte 0\n")
    string(APPEND names "morlix_res_name_${index}:\n  .asciz \"${name}\"\n")
    string(APPEND table "  .quad morlix_res_name_${index}, morlix_res_${index}, morlix_res_${index}_end - morlix_res_${index}\n")
    math(EXPR index "${index} + 1")
  endforeach()
  string(APPEND table "  .quad 0, 0, 0\n")
  set(count "  .section .rodata\n  .globl morlix_resource_count\n  .hidden morlix_resource_count\n  .balign 8\nmorlix_resource_count:\n  .quad ${index}\n")
  file(GENERATE OUTPUT "${asm}" CONTENT
    "${body}  .section .rodata\n${names}${table}${count}  .section .note.GNU-stack,\"\",@progbits\n")
  enable_language(ASM)
  target_sources(${target} PRIVATE "${asm}")
  set_source_files_properties("${asm}" PROPERTIES OBJECT_DEPENDS "${depends}")
endfunction()
