#include "platform/db/Funcoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zv::db {
namespace {

// One folding table for both engines.
const QString ComAcento = QStringLiteral("ÀÁÂÃÄÅàáâãäåÈÉÊËèéêëÌÍÎÏìíîïÒÓÔÕÖòóôõöÙÚÛÜùúûüÇçÑñÝýÿ");
const QString SemAcento = QStringLiteral("AAAAAAaaaaaaEEEEeeeeIIIIiiiiOOOOOoooooUUUUuuuuCcNnYyy");

QString textoDoValor(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p) : QString();
}

// Two or four ASCII digits as a number; -1 when one is not a digit.
int digitos(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// What may follow the date in the texts Qt writes: nothing, or "THH:mm", "THH:mm:ss" or
// "THH:mm:ss.zzz" (a space in place of the T) within a day.
bool horaSimples(const char* p, int n)
{
    if (n == 0)
        return true;
    if ((p[0] != 'T' && p[0] != ' ') || (n != 6 && n != 9 && (n < 11 || n > 13)) || p[3] != ':')
        return false;
    const int h = digitos(p + 1, 2), m = digitos(p + 4, 2);
    if (h < 0 || h > 23 || m < 0 || m > 59)
        return false;
    if (n == 6)
        return true;
    const int s = digitos(p + 7, 2);
    if (p[6] != ':' || s < 0 || s > 59)
        return false;
    return n == 9 || (p[9] == '.' && digitos(p + 10, n - 10) >= 0);
}

// Any other ISO form (a zone offset, "24:00", more decimals), as Qt reads it. A text that names no
// zone is read as UTC: the date as written, with no conversion through the workstation's zone.
QDate dataPeloLeitorQt(QString s)
{
    s = s.trimmed();
    if (s.size() == 10)
        return QDate::fromString(s, Qt::ISODate);
    s.replace(QLatin1Char(' '), QLatin1Char('T'));
    const bool comFuso = s.endsWith(QLatin1Char('Z')) || s.indexOf(QLatin1Char('+'), 10) > 0 || s.indexOf(QLatin1Char('-'), 10) > 0;
    if (!comFuso)
        s += QLatin1Char('Z');
    QDateTime m = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!m.isValid())
        m = QDateTime::fromString(s, Qt::ISODate);
    return m.isValid() ? m.date() : QDate();
}

// The date of a stored date or moment. SQLite keeps them as the ISO texts Qt writes ("yyyy-MM-dd",
// "yyyy-MM-ddTHH:mm:ss.zzz"), the workstation's local date and time already: the date is read off
// the text. Going through a local QDateTime cost a look-up of the zone per row (the C library
// checks the zone file at each one when TZ is unset) and had no midnight on the days a past
// daylight-saving change skipped it (such a date read as null).
QDate dataDe(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return {};
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (!p)
        return {};
    const int n = sqlite3_value_bytes(v);
    if (n >= 10 && p[4] == '-' && p[7] == '-' && horaSimples(p + 10, n - 10)) {
        const int a = digitos(p, 4), m = digitos(p + 5, 2), d = digitos(p + 8, 2);
        if (a >= 0 && m >= 0 && d >= 0)
            return QDate(a, m, d); // invalid when there is no such day
    }
    return dataPeloLeitorQt(QString::fromUtf8(p, n));
}

void resultadoTexto(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
}

void resultadoData(sqlite3_context* ctx, const QDate& d)
{
    if (!d.isValid()) { sqlite3_result_null(ctx); return; }
    resultadoTexto(ctx, d.toString(Qt::ISODate));
}

void fFold(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    resultadoTexto(ctx, dobra(textoDoValor(a[0])));
}

// A to Z as a to z, every other byte as it is (those of a multi-byte character never change).
inline unsigned char minusculaAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// zv_contem(texto, trecho): whether `trecho` occurs in `texto`, A to Z matching a to z, every other
// character only itself: what texto LIKE '%trecho%' answers on SQLite for a `trecho` without "%",
// "_" or an escape, without going through the pattern matcher at every row. Byte by byte over
// UTF-8 is character by character: a character's first byte is never one of another's later ones.
void fContem(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) == SQLITE_NULL || sqlite3_value_type(a[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* trecho = sqlite3_value_text(a[1]);
    const int n = sqlite3_value_bytes(a[1]);
    const auto* texto = sqlite3_value_text(a[0]);
    const int t = sqlite3_value_bytes(a[0]);
    if (!texto || !trecho) {
        sqlite3_result_null(ctx);
        return;
    }
    if (n == 0 || n > t) {
        sqlite3_result_int(ctx, n == 0);
        return;
    }
    // The places where the part's first character starts (either case), sixteen bytes at a time
    // where the text has them; each one then compared with the rest of the part.
    const unsigned char primeira = minusculaAscii(trecho[0]);
    const unsigned char outra = primeira >= 'a' && primeira <= 'z' ? primeira - ('a' - 'A') : primeira;
    const auto resto = [&](const unsigned char* p) {
        int k = 1;
        while (k < n && minusculaAscii(p[k]) == minusculaAscii(trecho[k]))
            ++k;
        return k == n;
    };
    const unsigned char* p = texto;
    const unsigned char* fim = texto + (t - n) + 1; // one past the last place the part can start
#ifdef __SSE2__
    const __m128i a1 = _mm_set1_epi8(char(primeira)), a2 = _mm_set1_epi8(char(outra));
    for (; p + 16 <= texto + t; p += 16) {
        const __m128i bloco = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        unsigned bits = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bloco, a1), _mm_cmpeq_epi8(bloco, a2))));
        while (bits) {
            const unsigned char* q = p + __builtin_ctz(bits);
            if (q >= fim)
                break;
            if (resto(q)) {
                sqlite3_result_int(ctx, 1);
                return;
            }
            bits &= bits - 1;
        }
    }
#endif
    for (; p < fim; ++p)
        if ((*p == primeira || *p == outra) && resto(p)) {
            sqlite3_result_int(ctx, 1);
            return;
        }
    sqlite3_result_int(ctx, 0);
}

void fOrdem(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const QByteArray chave = chaveOrdem(textoDoValor(a[0]));
    sqlite3_result_blob(ctx, chave.constData(), int(chave.size()), SQLITE_TRANSIENT);
}

template <int Parte>
void fParte(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const QDate d = dataDe(a[0]);
    if (!d.isValid()) { sqlite3_result_null(ctx); return; }
    sqlite3_result_int(ctx, Parte == 0 ? d.year() : Parte == 1 ? d.month() : d.day());
}

void fData(sqlite3_context* ctx, int, sqlite3_value** a) { resultadoData(ctx, dataDe(a[0])); }

void fAddDias(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const QDate d = dataDe(a[0]);
    if (!d.isValid() || sqlite3_value_type(a[1]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    resultadoData(ctx, d.addDays(sqlite3_value_int64(a[1])));
}

void fAddMeses(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const QDate d = dataDe(a[0]);
    if (!d.isValid() || sqlite3_value_type(a[1]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    resultadoData(ctx, d.addMonths(sqlite3_value_int(a[1])));
}

void fDifDias(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const QDate d1 = dataDe(a[0]);
    const QDate d2 = dataDe(a[1]);
    if (!d1.isValid() || !d2.isValid()) { sqlite3_result_null(ctx); return; }
    sqlite3_result_int64(ctx, d1.daysTo(d2));
}

void fAgora(sqlite3_context* ctx, int, sqlite3_value**)
{
    const auto [dia, hora] = Relogio::agoraLocalServidor();
    resultadoTexto(ctx, dia.toString(Qt::ISODate) + QLatin1Char('T') + hora.toString(QStringLiteral("HH:mm:ss.zzz")));
}

void fHoje(sqlite3_context* ctx, int, sqlite3_value**) { resultadoData(ctx, Relogio::agoraLocalServidor().first); }

void fHora(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultadoTexto(ctx, Relogio::agoraLocalServidor().second.toString(QStringLiteral("HH:mm:ss")));
}

void fValorVendido(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const auto numero = [](sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL ? 0.0 : sqlite3_value_double(v); };
    sqlite3_result_double(ctx, numero(a[2]) * numero(a[3]));
}

void registra(sqlite3* h, const char* nome, int args, void (*f)(sqlite3_context*, int, sqlite3_value**), bool determinista)
{
    // Deterministic functions may stand in an index on an expression.
    const int flags = SQLITE_UTF8 | (determinista ? SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS : 0);
    sqlite3_create_function_v2(h, nome, args, flags, nullptr, f, nullptr, nullptr, nullptr);
}

QString escapaLiteral(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

// The folding of the name order: A to Z and the accented letters of the table to plain lower case,
// every other character as it is (the same on both engines, whatever the server's locale). A to Z
// come first: PostgreSQL's translate looks each character up in this list in turn.
const QString OrdemDe = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ") + ComAcento;
const QString OrdemPara = QStringLiteral("abcdefghijklmnopqrstuvwxyz") + SemAcento.toLower();

} // namespace

QByteArray chaveOrdem(const QString& texto)
{
    QString dobrado = texto;
    for (QChar& c : dobrado) {
        const qsizetype k = OrdemDe.indexOf(c);
        if (k >= 0)
            c = OrdemPara.at(k);
    }
    return dobrado.toUtf8();
}

bool antesNaOrdem(const QString& a, const QString& b) { return chaveOrdem(a) < chaveOrdem(b); }

int comparaNaOrdem(const QString& a, const QString& b)
{
    const QByteArray ka = chaveOrdem(a), kb = chaveOrdem(b);
    return ka < kb ? -1 : kb < ka ? 1 : 0;
}

QString dobra(const QString& texto)
{
    QString r = texto;
    for (int i = 0; i < r.size(); ++i) {
        const int k = ComAcento.indexOf(r[i]);
        if (k >= 0)
            r[i] = SemAcento[k];
    }
    return r.toLower();
}

void registraFuncoesSQLite(const QSqlDatabase& db)
{
    QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw zv::Erro(QStringLiteral("Conexão SQLite sem acesso ao motor."));
    sqlite3* h = *static_cast<sqlite3* const*>(v.data());
    registra(h, "zv_fold", 1, fFold, true);
    registra(h, "zv_ordem", 1, fOrdem, true);
    registra(h, "zv_contem", 2, fContem, true);
    registra(h, "zv_ano", 1, fParte<0>, true);
    registra(h, "zv_mes", 1, fParte<1>, true);
    registra(h, "zv_dia", 1, fParte<2>, true);
    registra(h, "zv_data", 1, fData, true);
    registra(h, "zv_adddias", 2, fAddDias, true);
    registra(h, "zv_addmeses", 2, fAddMeses, true);
    registra(h, "zv_difdias", 2, fDifDias, true);
    registra(h, "zv_agora", 0, fAgora, false);
    registra(h, "zv_hoje", 0, fHoje, false);
    registra(h, "zv_hora", 0, fHora, false);
    registra(h, "GET_TOTAL_VENDAS_LUCRATIVIDADE", 4, fValorVendido, true);
}

void criaFuncoesPostgreSQL(const QSqlDatabase& db)
{
    // Version marker: functions are (re)created only when this text changes.
    const QString versao = QStringLiteral("zv-funcoes-3");
    const QVariant atual = escalar(db,
        QStringLiteral("SELECT obj_description(p.oid, 'pg_proc') FROM pg_proc p "
                       "JOIN pg_namespace n ON n.oid = p.pronamespace "
                       "WHERE n.nspname = 'public' AND p.proname = 'zv_hora'"));
    if (atual.toString() == versao)
        return;
    const QStringList corpo = {
        QStringLiteral("CREATE OR REPLACE FUNCTION public.zv_fold(text) RETURNS text LANGUAGE sql IMMUTABLE STRICT AS "
                       "$$ SELECT lower(translate($1, %1, %2)) $$").arg(escapaLiteral(ComAcento), escapaLiteral(SemAcento)),
        // Bytes compare alike on both engines (a text would follow the server's collation).
        QStringLiteral("CREATE OR REPLACE FUNCTION public.zv_ordem(text) RETURNS bytea LANGUAGE sql IMMUTABLE AS "
                       "$$ SELECT convert_to(translate(COALESCE($1, ''), %1, %2), 'UTF8') $$")
            .arg(escapaLiteral(OrdemDe), escapaLiteral(OrdemPara)),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.zv_ano(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE STRICT AS "
                       "$$ SELECT CAST(EXTRACT(YEAR FROM $1) AS integer) $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.zv_mes(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE STRICT AS "
                       "$$ SELECT CAST(EXTRACT(MONTH FROM $1) AS integer) $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.zv_dia(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE STRICT AS "
                       "$$ SELECT CAST(EXTRACT(DAY FROM $1) AS integer) $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.zv_data(timestamp) RETURNS date LANGUAGE sql IMMUTABLE STRICT AS "
                       "$$ SELECT CAST($1 AS date) $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.zv_adddias(timestamp, bigint) RETURNS date LANGUAGE sql IMMUTABLE STRICT AS "
                       "$$ SELECT CAST($1 AS date) + CAST($2 AS integer) $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.zv_addmeses(timestamp, bigint) RETURNS date LANGUAGE sql IMMUTABLE STRICT AS "
                       "$$ SELECT CAST(CAST($1 AS date) + make_interval(months => CAST($2 AS integer)) AS date) $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.zv_difdias(timestamp, timestamp) RETURNS bigint LANGUAGE sql IMMUTABLE STRICT AS "
                       "$$ SELECT CAST(CAST($2 AS date) - CAST($1 AS date) AS bigint) $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.zv_agora() RETURNS timestamp LANGUAGE sql STABLE AS "
                       "$$ SELECT CAST(localtimestamp(3) AS timestamp) $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.zv_hoje() RETURNS date LANGUAGE sql STABLE AS "
                       "$$ SELECT CAST(localtimestamp AS date) $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.zv_hora() RETURNS text LANGUAGE sql VOLATILE AS "
                       "$$ SELECT to_char(clock_timestamp(), 'HH24:MI:SS') $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.get_total_vendas_lucratividade(text, text, double precision, "
                       "double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS "
                       "$$ SELECT COALESCE($3, 0) * COALESCE($4, 0) $$"),
        QStringLiteral("COMMENT ON FUNCTION public.zv_hora() IS %1").arg(escapaLiteral(versao)),
    };
    // One workstation (or test process) at a time creates them.
    executa(db, QStringLiteral("BEGIN"));
    try {
        executa(db, QStringLiteral("SELECT pg_advisory_xact_lock(727274)"));
        for (const QString& sql : corpo)
            executa(db, sql);
        executa(db, QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

} // namespace zv::db
