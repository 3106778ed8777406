define-signal showTime 0 0
define-signal alarmSnoozing 0
define-signal showTime (3, -4)
define-signal showTime 1
define-signal showTime 1 x
define-signal alarmSnoozing ( 7 )
list-signal-definitions
