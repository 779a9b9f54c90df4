var s: String;
begin s := 'ab'; while True do s := s + s end.
