#!/usr/bin/perl
# Prints the bank records of a QIF file as Finance::QIF (Debian libfinance-qif-perl) reads
# them, one tab-separated line each: "R", date, payee, total; then per split "S", category,
# memo, amount. Lines of the file end with CR LF.
use strict;
use warnings;
use Finance::QIF;

my $qif = Finance::QIF->new(file => $ARGV[0], record_separator => "\r\n");
while (my $r = $qif->next) {
  next unless $r->{splits};
  print join("\t", "R", $r->{date} // '', $r->{payee} // '', $r->{transaction} // ''), "\n";
  for my $s (@{ $r->{splits} }) {
    print join("\t", "S", $s->{category} // '', $s->{memo} // '', $s->{amount} // ''), "\n";
  }
}
