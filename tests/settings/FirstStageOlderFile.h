#pragma once
// A first-stage settings file as every file written before the parachute
// switch had a key holds it: its 31 keys in their order, the soft sign of
// one key in the controller files' code page, no "parParashuteEnabled".

#include <string>

inline std::string FirstStageFileWithoutParachuteSwitch() {
    return "[RecordType]\r\nRecordType=14\r\n[ParamsEasy]\r\n"
           "parShSAcc=2500\r\nparShSAccTime=300\r\nparShSImitApog=0\r\nparShSTimerApog=10\r\nparShSTimerSpusk=100\r\n"
           "parShSImitEngOff=0\r\nparShSTimerEngOff=30\r\nparShSBaroOnOff=0\r\nparShSBaroAlt=5000\r\nparShSBaroFlt=300\r\n"
           "parShSBaroI\xFCitIngOnOff=1\r\nparShSBaroTimeIngCompl=3000\r\nparSnStartOnOff=1\r\nparSnStartAngel=30000\r\n"
           "parSnStartTime=300\r\nparSnStarttimeout=100\r\nparPasAcc=50\r\nparPasAccTime=300\r\nparPasBaroBlock=2000\r\n"
           "parSecStageTimeVosplam=1500\r\nparSecStageTimeoutPar=2000\r\nparApogTimerOnOff=1\r\nparApogTimerImitApog=5\r\n"
           "parApogTimeAlt=5\r\nparApogDeltaAlt=500\r\nparParashuteOnOff=0\r\nparParashuteVosplam=1500\r\n"
           "parParashuteTimeout=200\r\nparGndBaroDelta=5000\r\nparGndBaroFilter=500\r\nparGndBaroTime=5\r\n";
}
