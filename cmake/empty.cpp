// Placeholder translation unit for a folder that has no headless code yet.
