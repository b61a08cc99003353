// The test file and the test folder.
