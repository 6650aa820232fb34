#!/usr/bin/env python3
"""Expected results files of the small two-seed case of
tests/driver/test_results_files.cpp, built independently of the engine:
layouts line by line from the file descriptions, number forms with Python's
own correctly rounded formatting.  The case data below must match the
fixture of that test.  Writes tests/driver/data/results_golden/*.txt.

Run: python3 tests/tools/make_results_golden.py
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), '..', 'driver', 'data', 'results_golden')
JOB = 'Golden'
BANNER = ['KORVA V2.0.0 - Marovine', 'File generated: 31.12.2026, 09:05', '']


# ---- number forms ---------------------------------------------------------
def stars(w):
    return '*' * w


def E(v, w, d):
    """Ew.d: 0.ddd mantissa, E+dd, or +ddd without the E for 3 digits."""
    if v == 0.0:
        body = '0.' + '0' * d + 'E+00'
    else:
        s = '%.*e' % (d - 1, abs(v))          # d.ddd...e+XX
        mant, exp = s.split('e')
        digits = mant.replace('.', '')
        e = int(exp) + 1
        if abs(e) <= 99:
            tail = 'E%s%02d' % ('-' if e < 0 else '+', abs(e))
        else:
            tail = '%s%03d' % ('-' if e < 0 else '+', abs(e))
        body = ('-' if v < 0 else '') + '0.' + digits + tail
    return stars(w) if len(body) > w else body.rjust(w)


def F(v, w, d):
    body = '%.*f' % (d, v)
    if body.startswith('-') and float(body) == 0.0:
        body = body[1:]
    return stars(w) if len(body) > w else body.rjust(w)


def I(v, w):
    body = str(v)
    return stars(w) if len(body) > w else body.rjust(w)


def A(text, w):
    return text[:w] if len(text) >= w else text.rjust(w)


# ---- the case -------------------------------------------------------------
nseeds, Nt, n, m = 2, 36001, 3, 4
seed_phase = [12, 1234567]
seed_crest = [7, -3]
TS = [0.0, 0.01, 0.1, 0.5]
HP = [1025.0, 1.2, 10.0, 0.3, -45.0, -12345678.5, 12.0, 50.0, 10800.0, 0.25,
      5.5, 12.3, 0.0, 3.0, 100.0, 9.9, 0.8]
HO = [4, 1, 2, 2, 1, 2, 1, 2, 2, 3]
PP = [0.5, 0.5236, 1234.5678, 1000.0, 123456789.125, 512.25, 77.0, 0.003, 2.0,
      2.5e9, -1.5e8, 0.05]
SP = [65000.0, 0.6, 8500.0, 1.5, 5.14, 2000.0, 0.02, 3.0, 0.01, 0.25, 0.125, 1.5,
      0.8, 1.1, 2.2, 3.3, 4.4, 18000.0, 5000.0, 0.05, 0.1, 30.0]
SO = [2, 1, 2, 1, 2, 1, 2, 0, 2]
SV = [50, 2]
ramp_up_period = 100.0
results_mode = 1

stats = [[0.075, -0.175, 0.2, 0.035355339059327376, 0.1767766952966369, 0.1414213562373095],
         [0.01625, 0.0125, 0.01625, 0.0053033008588991, 0.0035355339059327, 0.0053033008588991]]
maxima = [[0.1, 0.0125, 0.75, 2.5, 1500.25, 1400.5, 2000.0, 300.0, 0.05, 2.0],
          [0.05, 0.02, 1.25, 3.5, 1700.0, 1650.125, 2500.0, 350.0, 0.25, 2.0]]
minima = [[-0.05, 0.01, -0.8, -2.25, -1600.75, -1500.5, -2100.0, -10.0, 0.0, 1.0],
          [-0.3, 0.015, -1.3, -3.75, -1800.0, -1750.0, -2600.0, -20.0, -0.125, 1.0]]
abs_maxima = [[max(abs(a), abs(b)) for a, b in zip(maxima[s], minima[s])] for s in range(2)]
steps_without_convergence = [10, 11]
counters = [[3, 10, 17, 2, 2], [0, 11, 1234, 1, 1]]

series_time = [0.0, 0.1, 0.2]
velocity_in = [[0.3, 1.3, -0.7], [0.55, 1e100, -0.2]]
accel_in = [[0.0, 1.5, -2.5e-5], [1e-300, -0.75, 3.0]]

r_time = [0.0, 0.5, 1.0, 1.5]
# per seed: displacement, penetration, velocity, acceleration, soil force,
# soil force undamped, horizontal load, vertical load, plastic, soil code
res = [
    [[0.0, 0.01, -0.02, 0.03], [0.01, 0.0105, 0.011, 0.0125], [0.0, 0.5, -0.25, 1e100],
     [0.0, 2.5, -2.25, 1.0], [0.0, 1500.25, -1600.75, 12.5], [0.0, 1400.5, -1500.5, 10.0],
     [0.0, 2000.0, -2100.0, 3.0], [0.0, 300.0, -10.0, 1.0], [0.0, 0.0, 0.05, 0.05],
     [1, 2, 1, 1]],
    [[0.0, -0.125, 0.0625, 1.5e-120], [0.015, 0.016, 0.018, 0.02], [0.0, -1.3, 1.25, 0.125],
     [0.0, 3.5, -3.75, -1.0], [0.0, 1700.0, -1800.0, -7.25], [0.0, 1650.125, -1750.0, -5.0],
     [0.0, 2500.0, -2600.0, -4.0], [0.0, 350.0, -20.0, 2.0], [0.0, -0.125, 0.25, 0.25],
     [1, 2, 2, 1]],
]


# ---- main results (console summary steps 2 to 23) --------------------------
def main_results():
    L = ['Number of seeds:', I(nseeds, 12), 'Number of timesteps:', I(Nt, 12), ' ',
         '=' * 34 + ' DESIGN RESULTS ' + '=' * 34,
         'DESIGN DISPLACEMENT (1 avg. + 1 std.dev.) [m]:',
         E(stats[0][2] + stats[0][5], 25, 12), '',
         '=' * 33 + ' DETAILED RESULTS ' + '=' * 33,
         '_' * 33 + ' DISPLACEMENT [m] ' + '_' * 33,
         '   ' + '    Average max.:     ' + '   ' + '     Average min.:    ' + '   '
         + 'Average absolute max.:',
         ''.join(E(stats[0][c], 25, 12) for c in (0, 1, 2)), '',
         '   ' + '    Std. dev. max.:   ' + '   ' + '    Std. dev. min.:   ' + '   '
         + ' Std. dev. abs. max.: ',
         ''.join(E(stats[0][c], 25, 12) for c in (3, 4, 5)), '',
         ' ' * 10 + '     Max. values      ' + '   ' + '      Min. values     ' + '   '
         + '     Abs. max.     ' + '   ' + ' Non-converged steps  ']
    for s in range(nseeds):
        L.append('Seed ' + I(s + 1, 2) + E(maxima[s][0], 25, 12) + E(minima[s][0], 25, 12)
                 + E(abs_maxima[s][0], 25, 12) + I(steps_without_convergence[s], 12))
    L += ['', '_' * 33 + ' PENETRATION [m]  ' + '_' * 33, ' Currently not implemented.']
    assert len(L[5]) == 84 and len(L[11]) == 75 and len(L[17]) == 104
    return L


# ---- input-data echo --------------------------------------------------------
def echo():
    L = ['', '', '', '=' * 36 + ' INPUT DATA ' + '=' * 36,
         'The current analysis is based on the following input data:', '']

    def head(t):
        L.extend(['-' * 30, t, '-' * 30])

    def entry(label, value):
        L.extend([label, value, ''])

    def integer(label, v):
        entry(label, I(v, 12))

    def real(label, v):
        entry(label, F(v, 25, 15))

    def switch(label, v):
        entry(label, 'True' if v == 1 else 'False')

    mode_word = {1: 'Yes', 2: 'No', 3: 'overview'}.get(results_mode, 'ERROR')
    head('KORVA version number'); L.extend(['V2.0.0', ''])
    head('KORVA Case File version number'); L.extend(['v1.0', ''])
    head('Input specification')
    entry('KORVA Set-up (GUI only)', 'N/A')
    integer('Hydrodynamic load model (hydromodel)', HO[0])
    integer('Wave time series type (GenerateRegularWave)', HO[3])
    integer('Select flow type (flowtype)', HO[1])
    integer('Soil resistance model (SoilModel)', SO[0])
    integer('Initial penetration model (InitialPenetrationModel)', SO[3])
    entry('Plot options (plotOption)', 'N/A')
    entry('Write results to file (sResultsToFile)', mode_word)
    head('Cross-sectional data')
    switch('Include calculated lay factor', SO[1])
    switch('Include user-defined lay factor', SO[2])
    switch('Calculate Initial penetration based on water-filled pipe', SO[6])
    switch('User defined hydrodynamic diameter', HO[8])
    for label, k in [('Dhydro (D_hydro)', 1), ('Dtotal (D)', 2), ('ws (w_s)', 3),
                     ('ws,inst (w_s_installation)', 4), ('ws,waterfilled (w_s_waterfilled)', 5),
                     ('mtotal (m)', 6), ('tmgrt (m)', 8), ('klay (m)', 9), ('EI (EI)', 10),
                     ('T0 (T0)', 11), ('alpha_m (alpha_m)', 12)]:
        real(label, PP[k - 1])
    entry('kpipe (k)', 'k is currently hardcoded in KORVA')
    entry('alpha_k (alpha_k)', 'alpha_k is currently hardcoded in KORVA')
    head('Soil variables')
    switch('Consider remoulded soil', SO[4])
    switch('Account for clay suction', SO[5])
    switch('User-defined initial penetration', SO[7])
    switch('Consider shielding from trench', SO[8])
    for label, k in [('ksoil (k_soil)', 1), ('mu (mu)', 2), ('alpha,soil (alpha_soil)', 9),
                     ('gamma_s_mark (gamma_mark)', 3), ('gamma_total (gamma_total)', 18),
                     ('su (su)', 19), ('su,z=0 (su_z0)', 6), ('rho_su (rho_su)', 4),
                     ('delta_f (delta_mobilization)', 7), ('St (St)', 8), ('Nc (Nc)', 5),
                     ('su_sigmav_NC (su_sigmav_NC)', 10), ('alpha_brk (alpha_brk)', 11),
                     ('gamma_pre (gamma_pre)', 12), ('OCR (= gamma_pre)', 12),
                     ('m_OCR (m_OCR)', 13), ('kappa_passive (kappa_passive)', 15),
                     ('su_passive (su_passive)', 17), ('kappa_active (kappa_active)', 14),
                     ('su_active (su_active)', 16), ('z_ini (z_ini)', 20), ('z_t (z_t)', 21),
                     ('theta_t (theta_t)', 22)]:
        real(label, SP[k - 1])
    head('Hydrodynamic variables')
    integer('Wave Spectrum (SpectrumSpecification)', HO[6])
    integer('Wave Order (WaveOrder)', HO[5])
    switch('Smooth wake velocity', HO[4])
    switch('Include lift reduction factor', HO[9])
    for label, k in [('Tstorm (Tstorm)', 9), ('rho_water (rho_w)', 1), ('depth (depth)', 8),
                     ('href (WaveVelRefHeight)', 10), ('Hs (Hs)', 11), ('Tp (Tp)', 12),
                     ('gamma (SpectrumPeakedness)', 13), ('theta_w (theta_w)', 14),
                     ('n (n_spreading)', 15)]:
        real(label, HP[k - 1])
    integer('ks/D (roughness)', HO[2])
    for label, k in [('Um (U_m)', 2), ('T (T)', 3), ('Uc (U_c)', 4), ('Phi_t (Phi_t)', 5),
                     ('FH,m (FH_m)', 6), ('TF,H (T_FH)', 7)]:
        real(label, HP[k - 1])
    entry('r_y (r_H)', 'r_y is currently hardcoded in KORVA')
    real('r_perm,z (r_L)', HP[16])
    head('Random seed generation')
    integer('Nseeds (numseeds)', HO[7])
    L.append('Seed no. ' + A('Phase (seedArray_phase)', 25)
             + A('Short crested sea (seedArray_crest)', 27))
    for i in range(HO[7]):
        L.append('Seed ' + I(i + 1, 2) + ': ' + I(seed_phase[i], 15) + I(seed_crest[i], 25))
    L.append('')
    head('Timeseries variables')
    switch('Include ramp-up period', SV[1])
    real('tstart (t_start)', TS[0])
    real('delta_t (delta_t)', TS[1])
    integer('Nt (NrOfTimesteps)', Nt)
    real('delta_t,signal (delta_t_signal)', TS[2])
    integer('Nt,signal (NrOfTimesteps_signal)', n)
    real('T,ramp (RampUpPeriod)', ramp_up_period if SV[1] == 1 else 0.0)
    entry('delta_t,plot (delta_t_plot)', 'N/A')
    head('Dynamic solution variables')
    entry('beta', 'beta is currently hardcoded in KORVA')
    entry('gamma_sol', 'gamma_sol is currently hardcoded in KORVA')
    entry('yconv,min', 'gamma_conv_min is currently hardcoded in KORVA')
    entry('epsilon', 'epsilon is currently hardcoded in KORVA')
    integer('N_iter,max (maxNrOfIterations)', SV[0])
    return L


# ---- wave and current data ----------------------------------------------------
def wave_current():
    Uc = HP[3]
    L = BANNER + ['Number of seeds:', I(nseeds, 12), 'Number of time steps for wave signal:',
                  I(n, 12), 'Constant time step for wave signal [s]:', F(TS[2], 25, 16),
                  'Steady current velocity [m/s]:', F(Uc, 25, 15), 'Acceleration specified:',
                  'Yes', ' ']
    first = ' ' * 25
    L.append(first + ''.join('  ' + '==================== ' + 'Seed ' + I(s + 1, 2)
                             + ' ===================' for s in range(nseeds)))
    L.append(first + ''.join('  ' + '   Phase angle seed:       Wave amplitude seed: '
                             for s in range(nseeds)))
    L.append(first + ''.join('  ' + ' ' * 9 + I(seed_phase[s], 6) + ' ' * 19
                             + I(seed_crest[s], 6) + ' ' * 8 for s in range(nseeds)))
    L.append(first + ''.join('  ' + '-' * 48 for s in range(nseeds)))
    L.append('            Time         ' + ''.join(
        '  ' + '        Velocity              Acceleration      ' for s in range(nseeds)))
    for j in range(n):
        L.append(E(series_time[j], 25, 15) + ''.join(
            E(velocity_in[s][j] - Uc, 25, 15) + E(accel_in[s][j], 25, 15)
            for s in range(nseeds)))
    for line in L[14:]:
        assert len(line) == 25 + 50 * nseeds, line
    return L


# ---- per-seed files ------------------------------------------------------------
HEADINGS = ['       Time [s]          ', '    Displacement [m]     ',
            '    Penetration [m]      ', '     Velocity [m/s]      ',
            '  Acceleration [m/s2]    ', 'Soil force (total) [N/m] ',
            'SoilForce (no damp) [N/m]', ' Horizontal load [N/m]   ',
            '  Vertical load [N/m]    ', 'Total plastic displ. [m] ',
            '     Soil code [-]       ']


def seed_file(s):
    c = counters[s]
    L = BANNER + [
        'Nr. of timesteps: ' + I(Nt, 12) + ', Nr. of reduced displacements: ' + I(c[0], 12)
        + ', Nr. of steps without convergence: ' + I(c[1], 12)
        + ', First step without convergence: ' + I(c[2], 12),
        'More than 10 steps did not satisfy the convergence criterion. A smaller time step is '
        'recommended.' if c[1] >= 11 else ' ',
        'More than 3 consecutive steps did not satisfy the convergence criterion. A smaller '
        'time step is recommended.' if c[3] == 1 else ' ',
        'The maximum lift force exceeds the submerged pipe weight, i.e. the pipe becomes '
        'buoyant during the analysis.' if c[4] == 1 else ' ',
        ' ',
        ' ' * 28 + ('       Max.:             ') * 10,
        ' ' * 25 + ''.join(E(v, 25, 15) for v in maxima[s]),
        ' ' * 28 + ('       Min.:             ') * 10,
        ' ' * 25 + ''.join(E(v, 25, 15) for v in minima[s]),
        ' ',
        '   ' + ''.join(HEADINGS)]
    assert all(len(h) == 25 for h in HEADINGS)
    for j in range(m):
        L.append(E(r_time[j], 25, 15) + ''.join(E(float(res[s][q][j]), 25, 15)
                                                 for q in range(10)))
    return L


def write(name, lines):
    with open(os.path.join(OUT, name), 'w', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')


os.makedirs(OUT, exist_ok=True)
write(JOB + '_ResultsOverview.txt', BANNER + main_results() + echo())
write(JOB + '_WaveCurrentData.txt', wave_current())
for s in range(nseeds):
    write(JOB + '_Results_Seed_%d.txt' % (s + 1), seed_file(s))
