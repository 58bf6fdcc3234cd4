a.mp3|C:\Music\a.mp3
b.wma|C:\Music\b.wma
