clear-test-values integer -
define-test-value integer 7
define-test-value charstring 'a b'
define-test-value real -1.5
define-test-value boolean true
define-test-value pid env
clear-parameter-test-values alarmSnoozing 1 -
define-parameter-test-value alarmSnoozing 1 -1
define-parameter-test-value showTime 2 99
clear-signal-definitions hourButton
define-signal hourButton 
clear-signal-definitions -
list-test-values
list-parameter-test-values
