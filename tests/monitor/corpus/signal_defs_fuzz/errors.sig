define-signal
define-signal ?
define-signal showTime ? 1
clear-signal-definitions showTime
define-signal hourButton; define-signal mintueButton ; list-signal-definitions
define-test-value integer
define-test-value -
define-parameter-test-value showTime 3 1
define-parameter-test-value showTime 0
define-signal 'unterminated
exit
define-signal alarmSnoozing 99999999999999999999
define-signal alarmSnoozing -
