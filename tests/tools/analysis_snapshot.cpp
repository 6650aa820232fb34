// Runs one of a fixed set of whole analyses through the public entry, as an
// outside caller would, and writes everything it returns: the results files
// land in the working folder, the returned arrays are dumped bit for bit
// (hexadecimal) to arrays.txt.  Two builds of the library are compared by
// running every case with each (see compare_analyses.sh).
//
// Usage: analysis_snapshot <case number>   (prints the number of cases for 0)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "KORVA_DLL.h"

namespace {

struct Case {
  std::int32_t hydromodel = 0;
  std::int32_t flowtype = 1;
  std::int32_t soil_model = 1;
  std::int32_t penetration_model = 1;
  bool user_penetration = true;
  bool waves_from_file = false;
  bool acceleration_given = false;
  bool ramp = false;
  bool trench = false;
  bool lift_reduction = false;
  bool return_series = true;
  std::int32_t results_mode = 1;  // 1 detailed, 3 overview, 2 none
  std::int32_t partial = 0;
  std::int32_t nseeds = 2;
  std::int32_t max_iterations = 20;
  double U_m = 1.2;
  double T = 9.0;
  double U_c = 0.3;
  const char* job = "Snap";
  // Switches that the first cases leave off (1 = on, 2 = off).
  std::int32_t roughness = 1;
  std::int32_t smooth_wake = 2;
  std::int32_t user_diameter = 2;
  std::int32_t lay_calculated = 2;
  std::int32_t lay_user = 2;
  std::int32_t remoulded = 2;
  std::int32_t suction = 2;
  std::int32_t water_filled = 2;
  bool spreadsheet = false;       // through KORVAExcelAPI with its caller code
  bool write_tables = true;       // the Fourier tables in bin/ (model 4)
  double k_soil = 2.0e5;
  // Above 0: the flow is generated (second-order JONSWAP Hs 4 m, Tp 10 s,
  // cos-2s spreading n = 8, 30 m of water) for a storm of this length (s),
  // signal step 0.1 s, series returned every second.
  double storm = 0.0;
  // The analysis is run this many times in the process; the arrays of the
  // last run are written (a repeated analysis must give the same numbers).
  int runs = 1;
};

std::vector<Case> cases() {
  std::vector<Case> list;
  Case c;
  list.push_back(c);  // 1: loads given, friction
  c = Case{};
  c.soil_model = 2;
  c.user_penetration = false;
  c.ramp = true;
  c.results_mode = 3;
  list.push_back(c);  // 2: loads given, sand, ramp, overview
  c = Case{};
  c.hydromodel = 1;
  c.soil_model = 3;
  c.user_penetration = false;
  list.push_back(c);  // 3: wake 1, regular wave, clay
  c = Case{};
  c.hydromodel = 2;
  c.soil_model = 3;
  c.penetration_model = 2;
  c.user_penetration = false;
  c.lift_reduction = true;
  list.push_back(c);  // 4: wake 2, clay break-out 1
  c = Case{};
  c.hydromodel = 3;
  c.flowtype = 2;
  c.soil_model = 3;
  c.penetration_model = 3;
  c.user_penetration = false;
  c.U_m = 0.6;
  list.push_back(c);  // 5: wake 3 flow type 2, clay break-out 2
  c = Case{};
  c.hydromodel = 4;
  c.soil_model = 2;
  c.user_penetration = false;
  c.trench = true;
  list.push_back(c);  // 6: Fourier, sand, trench
  c = Case{};
  c.hydromodel = 5;
  c.results_mode = 3;
  c.partial = 1;
  list.push_back(c);  // 7: sine force, overview, partial step
  c = Case{};
  c.hydromodel = 1;
  c.waves_from_file = true;
  c.acceleration_given = true;
  c.nseeds = 3;
  c.soil_model = 2;
  c.user_penetration = false;
  c.ramp = true;
  list.push_back(c);  // 8: wake 1, given waves, 3 seeds
  c = Case{};
  c.hydromodel = 2;
  c.flowtype = 2;
  c.results_mode = 2;
  c.return_series = false;
  c.nseeds = 1;
  c.max_iterations = 0;
  list.push_back(c);  // 9: wake 2 flow type 2, no files, one seed
  c = Case{};
  c.soil_model = 2;
  c.user_penetration = false;
  c.lay_calculated = 1;
  c.lay_user = 1;
  c.water_filled = 1;
  c.max_iterations = 50;
  list.push_back(c);  // 10: sand, both lay factors, water-filled penetration
  c = Case{};
  c.hydromodel = 1;
  c.soil_model = 3;
  c.penetration_model = 3;
  c.user_penetration = false;
  c.remoulded = 1;
  c.suction = 1;
  c.lay_calculated = 1;
  c.ramp = true;
  list.push_back(c);  // 11: wake 1, clay break-out 2, remoulded, suction
  c = Case{};
  c.hydromodel = 1;
  c.flowtype = 3;
  c.roughness = 2;
  c.smooth_wake = 1;
  c.user_diameter = 1;
  c.soil_model = 3;
  c.user_penetration = false;
  list.push_back(c);  // 12: wake 1 flow type 3, smooth wake, own diameter
  c = Case{};
  c.hydromodel = 3;
  c.flowtype = 4;
  c.roughness = 3;
  c.smooth_wake = 1;
  c.soil_model = 2;
  c.user_penetration = false;
  c.U_c = -0.2;
  list.push_back(c);  // 13: wake 3 flow type 4, rough, opposing current
  c = Case{};
  c.hydromodel = 4;
  c.roughness = 2;
  c.soil_model = 3;
  c.penetration_model = 2;
  c.user_penetration = false;
  c.lift_reduction = true;
  c.spreadsheet = true;
  list.push_back(c);  // 14: Fourier "itr.dat", clay break-out 1, spreadsheet entry
  c = Case{};
  c.hydromodel = 4;
  c.write_tables = false;
  list.push_back(c);  // 15: refusal: Fourier table missing
  c = Case{};
  c.soil_model = 7;
  c.spreadsheet = true;
  list.push_back(c);  // 16: refusal: unknown soil model
  c = Case{};
  c.k_soil = 0.0;
  list.push_back(c);  // 17: refusal: no soil stiffness
  c = Case{};
  c.hydromodel = 5;
  c.partial = 1;
  c.ramp = true;
  c.acceleration_given = true;
  list.push_back(c);  // 18: sine force, detailed files, partial step, ramp
  for (double hours : {3.0, 6.0}) {
    c = Case{};
    c.hydromodel = 1;
    c.flowtype = 2;
    c.soil_model = 2;
    c.user_penetration = false;
    c.ramp = true;
    c.results_mode = 3;
    c.nseeds = 10;
    c.storm = 3600.0 * hours;
    list.push_back(c);  // 19, 20: wake 1, sand, generated second-order storm of 3 h, 6 h
  }
  c.storm = 3.0 * 3600.0;
  c.runs = 2;
  list.push_back(c);  // 21: the 3 h storm analysed twice in one process
  return list;
}

// A coefficient table with smooth, made-up coefficients (only the bits
// matter here, not the physics).
void write_fourier_table(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) std::exit(3);
  std::fprintf(f, "snapshot table\nlabels\n");
  for (int k = 1; k <= 12; ++k)
    for (int r = 1; r <= 161; ++r) {
      std::fprintf(f, "%d %d", k, r);
      for (int p = 1; p <= 22; ++p) {
        const double v = (p == 1 || p == 12) ? 0.8 + 0.01 * k + 0.001 * r
                                             : 0.05 / p + 0.0001 * (k + r);
        std::fprintf(f, " %.17g", v);
      }
      std::fprintf(f, "\n");
    }
  std::fclose(f);
}

template <typename T>
void dump(std::ofstream& out, const char* name, const std::vector<T>& v) {
  out << name << ' ' << v.size() << '\n';
  for (const T& x : v) {
    std::uint64_t bits = 0;
    if constexpr (sizeof(T) == 8) {
      std::memcpy(&bits, &x, 8);
    } else {
      std::uint32_t b32 = 0;
      std::memcpy(&b32, &x, 4);
      bits = b32;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016llx\n", static_cast<unsigned long long>(bits));
    out << buf;
  }
}

int run(const Case& c) {
  const std::int32_t seeds = c.nseeds;
  const bool generated = c.storm > 0.0;
  const double dt = 0.05;
  const double dt_signal = generated ? 0.1 : dt;
  // 60 s of input series, or the generated storm.
  const std::int32_t n = generated ? static_cast<std::int32_t>(c.storm / dt_signal) + 1 : 1201;
  const std::int32_t Nt = generated ? static_cast<std::int32_t>(c.storm / dt) + 1 : 1100;
  const double dt_plot = 0.1;
  const std::int32_t m = generated ? n : 551;  // every second step
  const double return_step = generated ? 1.0 : c.partial ? 0.7 : 0.5;
  const std::int32_t n_ret = generated ? static_cast<std::int32_t>(c.storm) + 1
                                       : c.partial ? 80 : 111;

  std::vector<double> pipe = {0.4, 0.45, 800.0, 700.0, 1300.0, 400.0, 0.0, 0.02, 1.3, 1e8, 5e4, 0.05};
  std::vector<double> hydro = {1025.0, c.U_m, c.T, c.U_c, 15.0, 450.0, 7.0, 50.0, 60.0, 0.25,
                               5.0, 12.0, 3.3, 90.0, 2.0, 0.8, 0.7};
  std::vector<std::int32_t> hopt = {c.hydromodel, c.flowtype, c.roughness,
                                    c.waves_from_file ? 2 : 1, c.smooth_wake, 1, 1, seeds,
                                    c.user_diameter, c.lift_reduction ? 1 : 2};
  if (generated) {
    hydro[7] = 30.0;   // depth
    hydro[8] = c.storm;
    hydro[10] = 4.0;   // Hs
    hydro[11] = 10.0;  // Tp
    hydro[14] = 8.0;   // spreading exponent
    hopt[3] = 2;       // irregular waves
    hopt[5] = 2;       // second order
  }
  std::vector<double> soil(22, 0.0);
  soil[0] = c.k_soil;
  soil[1] = 0.6;     // mu
  soil[2] = 9000.0;  // gamma_mark
  soil[3] = 1500.0;  // rho_su
  soil[4] = 5.14;    // Nc
  soil[5] = 3000.0;  // su_z0
  soil[6] = 1.0;     // delta_mobilization
  soil[7] = 3.0;     // St
  soil[8] = 0.2;     // alpha_soil
  soil[9] = 0.25;    // su_sigmav_NC
  soil[10] = 0.5;    // alpha_brk
  soil[11] = 4000.0; // gamma_pre
  soil[12] = 0.8;    // m_OCR
  soil[13] = 1.0;    // kappa_active
  soil[14] = 1.0;    // kappa_passive
  soil[15] = 2500.0; // su_active
  soil[16] = 3500.0; // su_passive
  soil[17] = 17000.0;// gamma_total
  soil[18] = 3200.0; // su
  soil[19] = 0.03;   // z_ini
  soil[20] = 0.2;    // z_t
  soil[21] = 25.0;   // theta_t
  std::vector<std::int32_t> sopt = {c.soil_model, c.lay_calculated, c.lay_user,
                                    c.penetration_model, c.remoulded, c.suction,
                                    c.water_filled, c.user_penetration ? 1 : 2,
                                    c.trench ? 1 : 2};
  std::vector<double> time = {0.0, dt, dt_signal, dt_plot};
  std::vector<std::int32_t> solver = {c.max_iterations, c.ramp ? 1 : 2};
  const double ramp_period = 12.0;
  std::vector<std::int32_t> phase, crest;
  for (int s = 1; s <= seeds; ++s) {
    phase.push_back(10 + s);
    crest.push_back(20 + s);
  }
  const std::size_t cells = static_cast<std::size_t>(n) * seeds;
  std::vector<double> t(n), U(cells, 0.0), A(cells, 0.0), Fh(cells, 0.0), Fv(cells, 0.0);
  for (int i = 0; i < n; ++i) t[i] = i * dt;
  for (int s = 0; s < seeds; ++s)
    for (int i = 0; i < n; ++i) {
      const double x = t[i];
      const std::size_t k = static_cast<std::size_t>(s) * n + i;
      const double w1 = 2.0 * 3.141592653589793 / (c.T + s);
      const double w2 = w1 * 1.7;
      U[k] = 0.8 * std::sin(w1 * x + s) + 0.35 * std::sin(w2 * x + 0.3) + 0.1;
      A[k] = 0.8 * w1 * std::cos(w1 * x + s) + 0.35 * w2 * std::cos(w2 * x + 0.3);
      Fh[k] = 420.0 * std::sin(w1 * x + 0.5 * s) + 90.0 * std::sin(w2 * x);
      Fv[k] = 150.0 + 60.0 * std::cos(w1 * x);
    }

  std::vector<double> stats(12), maxi(10 * seeds), mini(10 * seeds), absm(10 * seeds);
  std::vector<std::int32_t> counters(5 * seeds);
  const std::size_t ret = static_cast<std::size_t>(n_ret) * seeds;
  std::vector<double> rt(n_ret), r1(ret), r2(ret), r3(ret), r4(ret), r5(ret), r6(ret), r7(ret),
      r8(ret), r9(ret);
  std::vector<std::int32_t> rcode(ret);
  const std::int32_t partial = c.partial;
  const std::int32_t reserved_flag = 1, mode = c.results_mode;
  const std::int32_t from_file = c.waves_from_file ? 1 : 0;
  const korva_logical return_series = c.return_series ? -1 : 0;
  const korva_logical accel = c.acceleration_given ? -1 : 0;
  const std::int32_t reserved_value = 7;
  const std::string folder = "out";
  const std::string job = c.job;
  const double reserved_record = 0.0;

  // A stop ends the process inside the entry: its case leaves no arrays.txt,
  // and the console, the run log and the status are compared instead.
  for (int k = 1; k <= c.runs; ++k) {
    if (c.spreadsheet) {
      // Texts of the spreadsheet entry have their fixed length, blank-padded.
      std::string folder_text(4096, ' '), job_text(4096, ' ');
      folder_text.replace(0, folder.size(), folder);
      job_text.replace(0, job.size(), job);
      const std::int32_t caller_code = SPREADSHEET_CALLER_CODE;
      KORVAExcelAPI(pipe.data(), hydro.data(), hopt.data(), phase.data(), crest.data(),
                    soil.data(), sopt.data(), time.data(), &reserved_record, &Nt, &n, &m,
                    &ramp_period, solver.data(), t.data(), U.data(), A.data(), Fh.data(),
                    Fv.data(), &n_ret, &partial, &return_step, &reserved_flag, &mode, &from_file,
                    &return_series, &accel, &reserved_value, &reserved_value, stats.data(),
                    maxi.data(), mini.data(), absm.data(), rt.data(), r1.data(), r2.data(),
                    r3.data(), r4.data(), r5.data(), r6.data(), r7.data(), r8.data(), r9.data(),
                    rcode.data(), counters.data(), &caller_code, folder_text.data(),
                    job_text.data());
    } else {
      KORVAInterface(pipe.data(), hydro.data(), hopt.data(), phase.data(), crest.data(),
                     soil.data(), sopt.data(), time.data(), &reserved_record, &Nt, &n, &m,
                     &ramp_period, solver.data(), t.data(), U.data(), A.data(), Fh.data(),
                     Fv.data(), &n_ret, &partial, &return_step, &reserved_flag, &mode,
                     &from_file, &return_series, &accel, &reserved_value, &reserved_value,
                     stats.data(), maxi.data(), mini.data(), absm.data(), rt.data(), r1.data(),
                     r2.data(), r3.data(), r4.data(), r5.data(), r6.data(), r7.data(), r8.data(),
                     r9.data(), rcode.data(), counters.data(), folder.data(), job.data(),
                     static_cast<std::int64_t>(folder.size()),
                     static_cast<std::int64_t>(job.size()));
    }
  }

  std::ofstream out("arrays.txt");
  dump(out, "statistics", stats);
  dump(out, "maxima", maxi);
  dump(out, "minima", mini);
  dump(out, "abs_maxima", absm);
  dump(out, "counters", counters);
  dump(out, "returned_time", rt);
  dump(out, "r_displacement", r1);
  dump(out, "r_penetration", r2);
  dump(out, "r_velocity", r3);
  dump(out, "r_acceleration", r4);
  dump(out, "r_soil_force", r5);
  dump(out, "r_soil_force_undamped", r6);
  dump(out, "r_horizontal", r7);
  dump(out, "r_vertical", r8);
  dump(out, "r_plastic", r9);
  dump(out, "r_soil_code", rcode);
  dump(out, "series_time", t);
  dump(out, "flow_velocity", U);
  dump(out, "flow_acceleration", A);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Case> list = cases();
  const int which = argc > 1 ? std::atoi(argv[1]) : 0;
  if (which < 1 || which > static_cast<int>(list.size())) {
    std::printf("%zu\n", list.size());
    return which == 0 ? 0 : 2;
  }
  const Case& c = list[which - 1];
  if (c.hydromodel == 4 && c.write_tables) {
    for (const char* name : {"bin/arb.dat", "bin/itr.dat", "bin/ary.dat"}) write_fourier_table(name);
  }
  return run(c);
}
