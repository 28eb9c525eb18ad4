# Run by `cmake --install`: writes the `quorvel` launcher and its manual page with the final paths
# of the engine and the game data (under the prefix given at install time; DESTDIR is not part of
# them, so a staged install for a package names the paths the package installs to).
function(quorvel_full_path dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

quorvel_full_path("${QUORVEL_CONFIGURED_BINDIR}" bindir)
quorvel_full_path("${QUORVEL_CONFIGURED_DATADIR}" QUORVEL_DATA)
quorvel_full_path("${QUORVEL_CONFIGURED_MAN6DIR}" man6dir)
set(QUORVEL_ENGINE "${bindir}/quorvel-engine")
set(work "${QUORVEL_CONFIGURED_WORK}/configured")
configure_file("${QUORVEL_CONFIGURED_SOURCE}/quorvel.in" "${work}/quorvel" @ONLY)
configure_file("${QUORVEL_CONFIGURED_SOURCE}/man/quorvel.6.in" "${work}/quorvel.6" @ONLY)
file(INSTALL "${work}/quorvel" DESTINATION "${bindir}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                      WORLD_EXECUTE)
file(INSTALL "${work}/quorvel.6" DESTINATION "${man6dir}")
