[playlist]
NumberOfEntries=2
File2=b.mp3
File1=a.mp3
Title1=A
Version=2
