#!/usr/bin/perl
# Pipes whose status may come from SIGPIPE: under `set -o pipefail` a
# pipeline fails when any of its commands does, and a reader that leaves
# early (grep -q, grep -m, head) makes its producer's next write die of
# SIGPIPE, status 141, whenever the producer still had more to write at
# that moment. Whether it had depends on the scheduler, so the status of
# such a pipeline is a coin toss wherever it counts:
#
#   - in a condition (if, elif, while, until, !, && or ||, but for
#     `|| true`), or
#   - anywhere, in a script that also sets -e, but where the pipeline
#     stands inside a $(...) that is an argument rather than an assignment.
#
# A pipeline whose statuses are read one by one (PIPESTATUS, on its line or
# the next) is left alone: it looks at each command itself. Read the whole
# output instead: `grep -q PATTERN <(COMMAND)`, a here-string, a file, or
# awk/sed that read to the end.
#
#   perl tests/lint/pipefail.pl SCRIPT...
#
# Prints each finding as FILE:LINE: TEXT and exits 1 when there is any.
use strict;
use warnings;

my $reader = qr/\|\s*(?:grep\s+(?:-[A-Za-z]*[qm]|--quiet|--silent|--max-count)|head\b)/;
my $found = 0;
for my $file (@ARGV) {
    open(my $in, '<', $file) or die "pipefail.pl: $file: $!\n";
    my @raw = <$in>;
    close $in;
    my $text = join('', @raw);
    next unless $text =~ /^\s*set\s+(?:-\w+\s+)*-?\w*o\s+pipefail\b|^\s*set\s+-o\s+pipefail\b/m;
    my $errexit = $text =~ /^\s*set\s+-\w*e/m;
    # Logical lines: a line ending in \ or | goes on on the next.
    my @lines;
    for (my $i = 0; $i < @raw; $i++) {
        my ($start, $line) = ($i + 1, $raw[$i]);
        while ($line =~ /(?:\\|\|)\s*$/ && $i + 1 < @raw) {
            $line =~ s/\\\s*$/ /;
            $line .= $raw[++$i];
        }
        push @lines, [$start, $line];
    }
    for my $n (0 .. $#lines) {
        my ($start, $line) = @{$lines[$n]};
        next if $line =~ /^\s*#/;
        (my $code = $line) =~ s/(^|\s)#.*$//;
        next unless $code =~ $reader;
        my $next = $n < $#lines ? $lines[$n + 1][1] : '';
        next if "$code$next" =~ /PIPESTATUS/;
        while ($code =~ /$reader/g) {
            my $before = substr($code, 0, $-[0]);
            my $after = substr($code, $+[0]);
            # The innermost $( that is still open before the reader.
            my @stack;
            while ($before =~ /(\$\(|\(|\))/g) {
                if ($1 eq ')') { pop @stack } else { push @stack, [$1, $-[0]] }
            }
            my ($open) = grep { $_->[0] eq '$(' } reverse @stack;
            my $counts;
            if (defined $open) {
                my $lead = substr($before, 0, $open->[1]);
                $counts = $errexit && $lead =~ /(?:^|\s)(?:local\s+|export\s+|readonly\s+)?\w+=$/;
            } else {
                my $condition = $before =~ /(?:^|[;&|\s])(?:if|elif|while|until|!)\s/ || $before =~ /(?:&&|\|\|)/
                    || ($after =~ /(?:&&|\|\|)/ && $after !~ /\|\|\s*(?:true|:)\s*(?:;|$)/);
                $counts = $condition || ($errexit && $after !~ /\|\|\s*(?:true|:)\s*(?:;|$)/);
            }
            if ($counts) {
                chomp(my $shown = $line);
                $shown =~ s/\s+/ /g;
                print "$file:$start: $shown\n";
                $found = 1;
                last;
            }
        }
    }
}
exit $found;
