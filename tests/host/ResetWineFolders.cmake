# Removes the plug-in's folders from the Wine prefix PREFIX (all users' and every user's roaming ones).
file(GLOB folders "${PREFIX}/drive_c/ProgramData/Tarnwick" "${PREFIX}/drive_c/users/*/AppData/Roaming/Tarnwick")
if(folders)
    file(REMOVE_RECURSE ${folders})
endif()
