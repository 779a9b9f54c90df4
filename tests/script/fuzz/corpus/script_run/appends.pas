var s: String; i: Integer;
begin s := ''; for i := 1 to 100 do s := s + IntToStr(i mod 10); if s[5] = '5' then s := Copy(s, 2, 3) end.
