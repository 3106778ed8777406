define-signal hourButton 
define-signal mintueButton 
define-signal intensityButton 
define-signal alarmOnButton 
define-signal setTimeButton 
define-signal setAlarmButton 
define-signal alarmTypeButton 
define-signal snoozeButton 
