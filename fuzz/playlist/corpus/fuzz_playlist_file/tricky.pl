∏Ë|C:\Å|\Å\.mp3

no bar
x|y|z