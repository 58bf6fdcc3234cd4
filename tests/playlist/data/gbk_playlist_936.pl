ＡＢＣ 亅.wav|C:\users\root\Temp\lyrafen-test-763495519\ＡＢＣ 亅.wav
王菲 - 红豆乗.wav|C:\users\root\Temp\lyrafen-test-763495519\王菲 - 红豆乗.wav
Beyond - 海阔天空.wav|C:\users\root\Temp\lyrafen-test-763495519\华语乗\Beyond - 海阔天空.wav
乗.wav|C:\users\root\Temp\lyrafen-test-763495519\华语乗\乗.wav
周杰伦 - 晴天.wav|C:\users\root\Temp\lyrafen-test-763495519\华语乗\周杰伦 - 晴天.wav
さくら.wav|C:\users\root\Temp\lyrafen-test-763495519\华语乗\亅子\さくら.wav
