#include "platform/db/Esquema.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/EstadoConexao.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <sodium.h>

namespace zv::db {
namespace {

// Splits at `sep` outside quotes and parentheses.
QStringList divide(const QString& texto, QChar sep)
{
    QStringList partes;
    qsizetype inicio = 0;
    int nivel = 0;
    bool aspas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == QLatin1Char('\'')) aspas = !aspas;
        if (!aspas) {
            if (c == QLatin1Char('(')) ++nivel;
            else if (c == QLatin1Char(')')) --nivel;
            else if (c == sep && nivel == 0) { partes << texto.mid(inicio, i - inicio).trimmed(); inicio = i + 1; }
        }
    }
    const QString resto = texto.mid(inicio).trimmed();
    if (!resto.isEmpty())
        partes << resto;
    return partes;
}

QString semComentarios(const QString& texto)
{
    QStringList linhas;
    for (const QString& linha : texto.split(QLatin1Char('\n'))) {
        bool aspas = false;
        int corte = -1;
        for (int i = 0; i + 1 < linha.size(); ++i) {
            if (linha[i] == QLatin1Char('\'')) aspas = !aspas;
            if (!aspas && linha[i] == QLatin1Char('-') && linha[i + 1] == QLatin1Char('-')) { corte = i; break; }
        }
        linhas << (corte >= 0 ? linha.left(corte) : linha);
    }
    return linhas.join(QLatin1Char(' '));
}

const QRegularExpression& reTipo()
{
    static const QRegularExpression re(QStringLiteral(
        "^(INTEGER|BIGINT|SMALLINT|TEXT|DOUBLE|DATE|TIMESTAMP|BLOB|IDENTITY|VARCHAR\\s*\\(\\s*\\d+\\s*\\)|NUMERIC\\s*\\(\\s*\\d+\\s*,\\s*\\d+\\s*\\))$"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

Coluna leColuna(const QString& def, const QString& onde)
{
    static const QRegularExpression re(QStringLiteral(
        "^([A-Za-z_][A-Za-z0-9_]*)\\s+(VARCHAR\\s*\\([^)]*\\)|NUMERIC\\s*\\([^)]*\\)|[A-Za-z]+)(.*)$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(def);
    if (!m.hasMatch())
        throw zv::Erro(QStringLiteral("Definição de coluna inválida em %1: %2").arg(onde, def));
    Coluna c;
    c.nome = m.captured(1);
    c.tipo = m.captured(2).toUpper().remove(QLatin1Char(' '));
    if (!reTipo().match(c.tipo).hasMatch())
        throw zv::Erro(QStringLiteral("Tipo desconhecido em %1: %2").arg(onde, def));
    QString resto = m.captured(3).trimmed();
    static const QRegularExpression rePadrao(QStringLiteral("DEFAULT\\s+('(?:[^']|'')*'|-?[0-9.]+|NULL)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto mp = rePadrao.match(resto);
    if (mp.hasMatch()) {
        c.padrao = mp.captured(1);
        resto.remove(mp.capturedStart(), mp.capturedLength());
    }
    resto = resto.toUpper().simplified();
    if (resto.contains(QLatin1String("NOT NULL"))) { c.naoNulo = true; resto.remove(QLatin1String("NOT NULL")); }
    if (resto.contains(QLatin1String("PRIMARY KEY"))) { c.chave = true; resto.remove(QLatin1String("PRIMARY KEY")); }
    if (!resto.trimmed().isEmpty())
        throw zv::Erro(QStringLiteral("Cláusula desconhecida em %1: %2").arg(onde, def));
    if (c.tipo == QLatin1String("IDENTITY"))
        c.chave = true;
    return c;
}

QString descricao(const Coluna& c)
{
    QString d = c.tipo;
    if (c.naoNulo) d += QStringLiteral(" NOT NULL");
    if (!c.padrao.isEmpty()) d += QStringLiteral(" DEFAULT ") + c.padrao;
    return d;
}

void adicionaTabela(Esquema& e, Tabela nova)
{
    for (Tabela& t : e.tabelas) {
        if (t.nome.compare(nova.nome, Qt::CaseInsensitive) != 0)
            continue;
        for (Coluna& c : nova.colunas) {
            const auto k = std::find_if(t.colunas.begin(), t.colunas.end(), [&](const Coluna& k) {
                return k.nome.compare(c.nome, Qt::CaseInsensitive) == 0;
            });
            if (k == t.colunas.end()) {
                c.chave = false; // keys belong to the first declaration
                t.colunas.push_back(c);
                continue;
            }
            // Only one of two disagreeing declarations could be applied: refuse both.
            if (k->tipo != c.tipo || k->naoNulo != c.naoNulo || k->padrao != c.padrao)
                throw zv::Erro(QStringLiteral("Coluna %1.%2 declarada de duas formas: %3 em %4 e %5 em %6.")
                                   .arg(t.nome, c.nome, descricao(*k), k->origem, descricao(c), c.origem));
        }
        return;
    }
    e.tabelas.push_back(std::move(nova));
}

QString literalPadrao(const QSqlDatabase& db, const Coluna& c)
{
    return c.padrao.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + c.padrao;
}

QString definicaoColuna(const QSqlDatabase& db, const Coluna& c, bool emTabelaNova)
{
    QString s = c.nome + QLatin1Char(' ') + tipoNoMotor(db, c);
    if (c.tipo == QLatin1String("IDENTITY"))
        return s;
    s += literalPadrao(db, c);
    // A column added to existing rows may be NOT NULL only with a default.
    if (c.naoNulo && (emTabelaNova || !c.padrao.isEmpty()))
        s += QStringLiteral(" NOT NULL");
    if (c.chave && emTabelaNova)
        s += QStringLiteral(" PRIMARY KEY");
    if (ehSQLite(db) && c.tipo.startsWith(QLatin1String("VARCHAR"))) {
        // SQLite does not enforce widths; the check makes it refuse what PostgreSQL refuses.
        const QString n = c.tipo.mid(8).chopped(1);
        s += QStringLiteral(" CHECK (length(%1) <= %2)").arg(c.nome, n);
    }
    return s;
}

QHash<QString, QSet<QString>> colunasExistentes(const QSqlDatabase& db)
{
    QHash<QString, QSet<QString>> existentes;
    if (ehSQLite(db)) {
        Consulta t(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        t.executa();
        QStringList nomes;
        while (t.proxima())
            nomes << t.valor(0).toString();
        for (const QString& nome : nomes) {
            QSet<QString>& cols = existentes[nome.toLower()];
            Consulta c(db, QStringLiteral("SELECT name FROM pragma_table_info(:t)"));
            c.executa({{"t", nome}});
            while (c.proxima())
                cols.insert(c.valor(0).toString().toLower());
        }
    } else {
        // The catalog itself: information_schema is far slower on PostgreSQL.
        Consulta c(db, QStringLiteral(
            "SELECT c.relname, a.attname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
            "LEFT JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
            "WHERE c.relkind IN ('r', 'p') AND n.nspname = current_schema()"));
        c.executa();
        while (c.proxima()) {
            QSet<QString>& cols = existentes[c.valor(0).toString().toLower()];
            if (!c.valor(1).isNull())
                cols.insert(c.valor(1).toString().toLower());
        }
    }
    return existentes;
}

} // namespace

namespace {

// The bytes of a definition file (throws zv::Erro when it cannot be read). The files compiled in
// are read once a run: they cannot change.
QByteArray bytesDe(const QString& arquivo)
{
    const bool embutido = arquivo.startsWith(QLatin1String(":/"));
    static QMutex trava;
    static QHash<QString, QByteArray> lidos;
    if (embutido) {
        QMutexLocker l(&trava);
        if (const auto it = lidos.constFind(arquivo); it != lidos.constEnd())
            return *it;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw zv::Erro(QStringLiteral("Não foi possível ler a definição do banco: %1").arg(arquivo));
    const QByteArray bytes = f.readAll();
    if (embutido) {
        QMutexLocker l(&trava);
        lidos.insert(arquivo, bytes);
    }
    return bytes;
}

// The text of a definition file without its comments.
QString textoDe(const QString& arquivo) { return semComentarios(QString::fromUtf8(bytesDe(arquivo))); }

// Whether a definition file holds seed rows (the only inserts a definition file has).
bool temSementes(const QByteArray& texto) { return texto.contains("INSERT INTO") || texto.contains("insert into"); }

// Whether `stmt` (whitespace collapsed) is a seed row: an insert that leaves existing rows alone.
bool ehSemente(const QString& stmt)
{
    return stmt.startsWith(QLatin1String("INSERT INTO "), Qt::CaseInsensitive)
           && stmt.contains(QLatin1String(" ON CONFLICT "), Qt::CaseInsensitive);
}

} // namespace

QStringList Esquema::leSementes(const QStringList& arquivos)
{
    QStringList sementes;
    for (const QString& arquivo : arquivos)
        for (const QString& bruto : divide(textoDe(arquivo), QLatin1Char(';')))
            // Only an insert is collapsed and tested: the tables' long texts are skipped unread.
            if (bruto.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive))
                if (const QString stmt = bruto.simplified(); ehSemente(stmt))
                    sementes << stmt;
    return sementes;
}

namespace {

const QRegularExpression& reTabela()
{
    static const QRegularExpression re(QStringLiteral("^CREATE\\s+TABLE\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*\\((.*)\\)$"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

// The table a CREATE TABLE statement (whitespace collapsed) declares, read from `arquivo`.
Tabela leTabelaDe(const QRegularExpressionMatch& m, const QString& arquivo)
{
    Tabela t;
    t.nome = m.captured(1);
    for (const QString& item : divide(m.captured(2), QLatin1Char(','))) {
        const QString u = item.toUpper();
        if (u.startsWith(QLatin1String("PRIMARY KEY")) || u.startsWith(QLatin1String("UNIQUE"))
            || u.startsWith(QLatin1String("FOREIGN KEY"))) {
            t.restricoes << item.simplified();
        } else {
            t.colunas.push_back(leColuna(item, arquivo + QStringLiteral(" (") + t.nome + QLatin1Char(')')));
            t.colunas.back().origem = QFileInfo(arquivo).fileName();
        }
    }
    return t;
}

} // namespace

Esquema Esquema::le(const QStringList& arquivos)
{
    Esquema e;
    static const QRegularExpression reVisao(
        QStringLiteral("^CREATE\\s+VIEW\\s+([A-Za-z_][A-Za-z0-9_]*)\\s+AS\\s+(SELECT\\s.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression reIndice(
        QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?INDEX\\s+([A-Za-z_][A-Za-z0-9_]*)\\s+ON\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*\\(([^)]*)\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& arquivo : arquivos) {
        for (const QString& bruto : divide(textoDe(arquivo), QLatin1Char(';'))) {
            const QString stmt = bruto.simplified();
            if (stmt.isEmpty())
                continue;
            if (auto m = reTabela().match(stmt); m.hasMatch()) {
                adicionaTabela(e, leTabelaDe(m, arquivo));
            } else if (auto mv = reVisao.match(stmt); mv.hasMatch()) {
                // One definition per view: two files cannot both be the one applied.
                if (const Visao* antes = e.visao(mv.captured(1)))
                    throw zv::Erro(QStringLiteral("Visão %1 declarada duas vezes: em %2 e em %3.")
                                       .arg(mv.captured(1), antes->origem, QFileInfo(arquivo).fileName()));
                e.visoes.push_back({mv.captured(1), mv.captured(2), QFileInfo(arquivo).fileName()});
            } else if (auto mi = reIndice.match(stmt); mi.hasMatch()) {
                e.indices.push_back({mi.captured(2), mi.captured(3), mi.captured(4).simplified(), !mi.captured(1).isEmpty()});
            } else if (ehSemente(stmt)) {
                e.sementes << stmt;
            } else {
                throw zv::Erro(QStringLiteral("Comando não reconhecido em %1: %2").arg(arquivo, stmt.left(80)));
            }
        }
    }
    return e;
}

std::optional<Tabela> Esquema::leTabela(const QStringList& arquivos, const QString& nome)
{
    Esquema e;
    for (const QString& arquivo : arquivos) {
        // A file whose text never names the table (comments included) cannot declare it: its
        // statements are not even split.
        const QByteArray bytes = bytesDe(arquivo);
        if (!QLatin1StringView(bytes).contains(nome, Qt::CaseInsensitive))
            continue;
        for (const QString& bruto : divide(semComentarios(QString::fromUtf8(bytes)), QLatin1Char(';'))) {
            if (!bruto.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive) || !bruto.contains(nome, Qt::CaseInsensitive))
                continue;
            const auto m = reTabela().match(bruto.simplified());
            if (m.hasMatch() && m.captured(1).compare(nome, Qt::CaseInsensitive) == 0)
                adicionaTabela(e, leTabelaDe(m, arquivo));
        }
    }
    if (e.tabelas.empty())
        return std::nullopt;
    return std::move(e.tabelas.front());
}

QStringList arquivosEmbutidos()
{
    static const QStringList arquivos = [] {
        const QDir dir(QStringLiteral(":/schema"));
        QStringList nomes = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::NoSort);
        // Plain character order, whatever the locale: "01-frame-02-domain.sql" < "01-frame.sql" < "02-domain.sql".
        std::sort(nomes.begin(), nomes.end());
        QStringList arquivos;
        for (const QString& nome : nomes)
            arquivos << dir.filePath(nome);
        return arquivos;
    }();
    return arquivos;
}

const Esquema& Esquema::embutido()
{
    static const Esquema e = le(arquivosEmbutidos());
    return e;
}

namespace {

// What the build wrote for the program it makes (impressao_esquema.cpp), a resource under
// :/esquema-impressao: the names of the schema files it read, one a line, then its own lines. Those
// lines, where the names are the very files compiled in; nothing otherwise (a program without the
// resource, or that compiles in other files).
std::optional<QList<QByteArray>> linhasDaCompilacao(const QString& recurso, const QStringList& arquivos)
{
    QFile f(recurso);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<QByteArray> linhas = f.readAll().trimmed().split('\n');
    if (linhas.size() < arquivos.size())
        return std::nullopt;
    for (qsizetype i = 0; i < arquivos.size(); ++i)
        if (QString::fromUtf8(linhas[i]) != QFileInfo(arquivos[i]).fileName())
            return std::nullopt;
    linhas.remove(0, arquivos.size());
    return linhas;
}

QStringList nomesDasColunas(const Tabela& t)
{
    QStringList nomes;
    for (const Coluna& c : t.colunas)
        nomes << c.nome;
    return nomes;
}

// The column names the build wrote (colunas.txt), by table name in lower case; empty where the
// program carries none for the files compiled in.
const QHash<QString, QStringList>& colunasDaCompilacao()
{
    static const QHash<QString, QStringList> colunas = [] {
        QHash<QString, QStringList> r;
        const auto linhas = linhasDaCompilacao(QStringLiteral(":/esquema-impressao/colunas.txt"), arquivosEmbutidos());
        for (const QByteArray& l : linhas.value_or(QList<QByteArray>{})) {
            const qsizetype tab = l.indexOf('\t');
            if (tab > 0)
                r.insert(QString::fromUtf8(l.left(tab)).toLower(), QString::fromUtf8(l.mid(tab + 1)).split(QStringLiteral(", ")));
        }
        return r;
    }();
    return colunas;
}

} // namespace

QByteArray listasDeColunas(const QStringList& arquivos)
{
    QByteArray r;
    for (const Tabela& t : Esquema::le(arquivos).tabelas)
        r += t.nome.toUtf8() + '\t' + nomesDasColunas(t).join(QStringLiteral(", ")).toUtf8() + '\n';
    return r;
}

QString colunasDe(const QString& tabela, const QString& apelido)
{
    static QMutex trava;
    static QHash<QString, QString> feitas;
    const QString chave = tabela.toLower() + QLatin1Char('|') + apelido;
    QMutexLocker l(&trava);
    const auto it = feitas.constFind(chave);
    if (it != feitas.constEnd())
        return *it;
    // The program's own list, from the build; else only the statements that declare this table are
    // parsed, not the whole definition.
    QStringList nomes = colunasDaCompilacao().value(tabela.toLower());
    if (nomes.isEmpty()) {
        const std::optional<Tabela> t = Esquema::leTabela(arquivosEmbutidos(), tabela);
        if (!t)
            throw zv::Erro(QStringLiteral("A tabela %1 não está declarada no esquema.").arg(tabela));
        nomes = nomesDasColunas(*t);
    }
    if (!apelido.isEmpty())
        for (QString& n : nomes)
            n.prepend(apelido + QLatin1Char('.'));
    return *feitas.insert(chave, nomes.join(QStringLiteral(", ")));
}

const Tabela* Esquema::tabela(const QString& nome) const
{
    for (const Tabela& t : tabelas)
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const Visao* Esquema::visao(const QString& nome) const
{
    for (const Visao& v : visoes)
        if (v.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

QString tipoNoMotor(const QSqlDatabase& db, const Coluna& c)
{
    const bool sqlite = ehSQLite(db);
    const QString& t = c.tipo;
    if (t == QLatin1String("IDENTITY"))
        return sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                      : QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    if (t == QLatin1String("DOUBLE"))
        return sqlite ? QStringLiteral("REAL") : QStringLiteral("DOUBLE PRECISION");
    if (t == QLatin1String("BLOB"))
        return sqlite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
    return t;
}

namespace {

const QString TravaEsquema = QStringLiteral("zv.esquema");

QMutex travaPassos;
std::vector<PassoAtualizacao>& registro()
{
    static std::vector<PassoAtualizacao> passos;
    return passos;
}

QHash<QString, AvisoChaveRepetida>& avisosChaves()
{
    static QHash<QString, AvisoChaveRepetida> avisos;
    return avisos;
}

// The indexes of the connection's schema, names in lower case.
QSet<QString> indicesExistentes(const QSqlDatabase& db)
{
    Consulta q(db, ehSQLite(db) ? QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'index'")
                                : QStringLiteral("SELECT lower(c.relname) FROM pg_class c JOIN pg_namespace n ON "
                                                 "n.oid = c.relnamespace WHERE c.relkind = 'i' AND n.nspname = current_schema()"));
    q.executa();
    QSet<QString> nomes;
    while (q.proxima())
        nomes.insert(q.valor(0).toString());
    return nomes;
}

// Before a unique index is made on a table that already has rows: the values its columns repeat
// (rows with a null in the key never collide). A few groups are enough to show what to merge.
void verificaChaveUnica(const QSqlDatabase& db, const Indice& i)
{
    constexpr int MaximoListado = 20;
    QStringList colunas;
    for (const QString& c : i.colunas.split(QLatin1Char(',')))
        colunas << c.trimmed();
    QStringList naoNulas;
    for (const QString& c : colunas)
        naoNulas << c + QStringLiteral(" IS NOT NULL");
    const QString lista = colunas.join(QStringLiteral(", "));
    Consulta q(db, QStringLiteral("SELECT %1, COUNT(*) FROM %2 WHERE %3 GROUP BY %1 HAVING COUNT(*) > 1 ORDER BY %1 LIMIT %4")
                       .arg(lista, i.tabela, naoNulas.join(QStringLiteral(" AND ")), QString::number(MaximoListado + 1)));
    q.executa();
    AvisoChaveRepetida aviso;
    {
        QMutexLocker l(&travaPassos);
        aviso = avisosChaves().value(i.nome.toLower());
    }
    if (aviso.repetidos.isEmpty())
        aviso.repetidos = QStringLiteral("a tabela %1 tem linhas repetidas em (%2), que passam a ter uma chave única").arg(i.tabela, lista);
    if (aviso.orientacao.isEmpty())
        aviso.orientacao = QStringLiteral("Deixe uma só linha de cada valor repetido e abra o sistema de novo.");
    QStringList grupos;
    while (q.proxima()) {
        if (grupos.size() == MaximoListado) {
            grupos << QStringLiteral("… e outros");
            break;
        }
        QStringList valores;
        for (int c = 0; c < colunas.size(); ++c)
            valores << QStringLiteral("%1 %2").arg(c < aviso.rotulos.size() ? aviso.rotulos[c] : colunas[c], q.valor(c).toString().trimmed());
        grupos << QStringLiteral("  %1: %2 cadastros").arg(valores.join(QStringLiteral(", ")), q.valor(colunas.size()).toString());
    }
    if (grupos.isEmpty())
        return;
    throw ErroChaveRepetida(i.nome, QStringLiteral("A atualização do banco de dados foi interrompida: %1.\n\n%2\n\n%3")
                                        .arg(aviso.repetidos, grupos.join(QLatin1Char('\n')), aviso.orientacao));
}

// A table of the applier's own records: a VARCHAR(120) key and one value column.
Tabela tabelaDoAplicador(const QString& tabela, const QString& chave, const QString& valor, const QString& tipoValor)
{
    Tabela t;
    t.nome = tabela;
    Coluna id;
    id.nome = chave;
    id.tipo = QStringLiteral("VARCHAR(120)");
    id.naoNulo = true;
    id.chave = true;
    Coluna v;
    v.nome = valor;
    v.tipo = tipoValor;
    t.colunas = {id, v};
    return t;
}

// The applier's own record of the upgrade steps that ran.
Tabela tabelaDosPassos()
{
    return tabelaDoAplicador(QStringLiteral("EsquemaAtualizacao"), QStringLiteral("dsPasso"), QStringLiteral("dtAplicacao"),
                             QStringLiteral("TIMESTAMP"));
}

// The definitions this database was brought to, each by its fingerprint (impressao).
Tabela tabelaDasVersoes()
{
    return tabelaDoAplicador(QStringLiteral("EsquemaVersao"), QStringLiteral("dsVersao"), QStringLiteral("dtAplicacao"),
                             QStringLiteral("TIMESTAMP"));
}

// The fingerprint of a definition and its upgrade steps: anything the applier would create, add or
// run differently changes it (tables, columns with their types, keys, indexes, seed rows, views,
// step ids).
QString impressao(const Esquema& esquema, const std::vector<PassoAtualizacao>& passos)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    const auto parte = [&](const QString& t) {
        h.addData(t.toUtf8());
        h.addData(QByteArrayView("\x1f", 1));
    };
    for (const Tabela& t : esquema.tabelas) {
        parte(QStringLiteral("T ") + t.nome);
        for (const Coluna& c : t.colunas)
            parte(QStringLiteral("%1 %2 %3 %4 %5").arg(c.nome, c.tipo, QString::number(c.naoNulo), c.padrao, QString::number(c.chave)));
        for (const QString& r : t.restricoes)
            parte(r);
    }
    for (const Indice& i : esquema.indices)
        parte(QStringLiteral("I %1 %2 %3 %4").arg(i.nome, i.tabela, i.colunas, QString::number(i.unico)));
    for (const QString& s : esquema.sementes)
        parte(QStringLiteral("S ") + s);
    for (const Visao& v : esquema.visoes)
        parte(QStringLiteral("V %1 %2").arg(v.nome, v.select));
    for (const PassoAtualizacao& p : passos)
        parte(QStringLiteral("P ") + p.id);
    return QString::fromLatin1(h.result().toHex());
}

// Whether the database was already brought to this fingerprint, with every one of its upgrade
// steps still on record (a database whose step records were lost is checked again).
bool versaoAplicada(const QSqlDatabase& db, const QString& versao, const std::vector<PassoAtualizacao>& passos)
{
    if (!existeTabela(db, QStringLiteral("EsquemaVersao"))
        || !escalar(db, QStringLiteral("SELECT dsVersao FROM EsquemaVersao WHERE dsVersao = :v"), {{"v", versao}}).isValid())
        return false;
    if (passos.empty())
        return true;
    QSet<QString> feitos;
    Consulta q(db, QStringLiteral("SELECT dsPasso FROM EsquemaAtualizacao"));
    q.executa();
    while (q.proxima())
        feitos.insert(q.valor(0).toString());
    for (const PassoAtualizacao& p : passos)
        if (!feitos.contains(p.id))
            return false;
    return true;
}

// The seed rows alone (they insert nothing that exists): a reference row removed comes back at
// every start, as it did when every start checked the whole schema.
void aplicaSementes(const QSqlDatabase& db, const QStringList& sementes)
{
    if (sementes.isEmpty())
        return;
    if (ehSQLite(db)) {
        Transacao t(db);
        for (const QString& sql : sementes)
            executa(db, sql);
        t.confirma();
    } else {
        executa(db, sementes.join(QStringLiteral(";\n")));
    }
}

// The text each view of the schema was made from, by the view's name in lower case.
Tabela tabelaDasVisoes()
{
    return tabelaDoAplicador(QStringLiteral("EsquemaVisao"), QStringLiteral("nmVisao"), QStringLiteral("dsDefinicao"),
                             QStringLiteral("TEXT"));
}

// The views of the connection's schema, names in lower case.
QSet<QString> visoesExistentes(const QSqlDatabase& db)
{
    Consulta q(db, ehSQLite(db) ? QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'view'")
                                : QStringLiteral("SELECT lower(c.relname) FROM pg_class c JOIN pg_namespace n ON "
                                                 "n.oid = c.relnamespace WHERE c.relkind = 'v' AND n.nspname = current_schema()"));
    q.executa();
    QSet<QString> nomes;
    while (q.proxima())
        nomes.insert(q.valor(0).toString());
    return nomes;
}

void aplicaTabelas(const QSqlDatabase& db, const Esquema& esquema)
{
    comRetentativa(db, [&] {
        // Two workstations starting at once upgrade one after the other.
        travaAteOFim(db, TravaEsquema);
        const auto existentes = colunasExistentes(db);
        // A unique key the rows already break stops the upgrade before anything changes (a key
        // over a column still to be added has no rows to check).
        const QSet<QString> indices = indicesExistentes(db);
        for (const Indice& i : esquema.indices) {
            const auto tabela = existentes.find(i.tabela.toLower());
            if (!i.unico || tabela == existentes.end() || indices.contains(i.nome.toLower()))
                continue;
            bool colunasExistem = true;
            for (const QString& c : i.colunas.split(QLatin1Char(',')))
                colunasExistem = colunasExistem && tabela->contains(c.trimmed().toLower());
            if (colunasExistem)
                verificaChaveUnica(db, i);
        }
        QStringList comandos;
        std::vector<const Tabela*> tabelas;
        const Tabela passos = tabelaDosPassos();
        tabelas.push_back(&passos);
        const Tabela visoes = tabelaDasVisoes();
        tabelas.push_back(&visoes);
        const Tabela versoes = tabelaDasVersoes();
        tabelas.push_back(&versoes);
        for (const Tabela& t : esquema.tabelas)
            tabelas.push_back(&t);
        for (const Tabela* t : tabelas) {
            const auto it = existentes.find(t->nome.toLower());
            if (it == existentes.end()) {
                QStringList defs;
                for (const Coluna& c : t->colunas)
                    defs << definicaoColuna(db, c, true);
                defs << t->restricoes;
                comandos << QStringLiteral("CREATE TABLE %1 (%2)").arg(t->nome, defs.join(QStringLiteral(", ")));
                continue;
            }
            for (const Coluna& c : t->colunas)
                if (!it->contains(c.nome.toLower()))
                    comandos << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t->nome, definicaoColuna(db, c, false));
        }
        for (const Indice& i : esquema.indices)
            comandos << QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                            .arg(i.unico ? QStringLiteral("UNIQUE ") : QString(), i.nome, i.tabela, i.colunas);
        comandos << esquema.sementes;
        if (comandos.isEmpty())
            return;
        if (ehSQLite(db)) {
            for (const QString& sql : comandos)
                executa(db, sql);
        } else {
            // One round trip: PostgreSQL runs a batch of statements sent as one text.
            executa(db, comandos.join(QStringLiteral(";\n")));
        }
    });
}

void aplicaPassos(const QSqlDatabase& db, std::vector<PassoAtualizacao> passos)
{
    if (passos.empty())
        return;
    std::stable_sort(passos.begin(), passos.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    QSet<QString> feitos;
    {
        Consulta q(db, QStringLiteral("SELECT dsPasso FROM EsquemaAtualizacao"));
        q.executa();
        while (q.proxima())
            feitos.insert(q.valor(0).toString());
    }
    for (const PassoAtualizacao& p : passos) {
        if (feitos.contains(p.id))
            continue;
        Transacao t(db);
        travaAteOFim(db, TravaEsquema);
        // Another workstation may have run it while this one waited for the lock.
        if (!escalar(db, QStringLiteral("SELECT dsPasso FROM EsquemaAtualizacao WHERE dsPasso = :p"), {{"p", p.id}}).isValid()) {
            p.corpo(db);
            executa(db, QStringLiteral("INSERT INTO EsquemaAtualizacao (dsPasso, dtAplicacao) VALUES (:p, :m)"),
                    {{"p", p.id}, {"m", Relogio::agoraServidor(db)}});
        }
        t.confirma();
    }
}

// Makes the views that are missing and those whose text is not the one they were made from.
void aplicaVisoes(const QSqlDatabase& db, const Esquema& esquema)
{
    if (esquema.visoes.empty())
        return;
    comRetentativa(db, [&] {
        travaAteOFim(db, TravaEsquema);
        const QSet<QString> existentes = visoesExistentes(db);
        QHash<QString, QString> feitas;
        {
            Consulta q(db, QStringLiteral("SELECT nmVisao, dsDefinicao FROM EsquemaVisao"));
            q.executa();
            while (q.proxima())
                feitas.insert(q.valor(0).toString(), q.valor(1).toString());
        }
        for (const Visao& v : esquema.visoes) {
            const QString chave = v.nome.toLower();
            if (existentes.contains(chave) && feitas.value(chave) == v.select)
                continue;
            executa(db, QStringLiteral("DROP VIEW IF EXISTS %1").arg(v.nome));
            executa(db, QStringLiteral("CREATE VIEW %1 AS %2").arg(v.nome, v.select));
            executa(db, QStringLiteral("INSERT INTO EsquemaVisao (nmVisao, dsDefinicao) VALUES (:n, :d) "
                                       "ON CONFLICT (nmVisao) DO UPDATE SET dsDefinicao = excluded.dsDefinicao"),
                    {{"n", chave}, {"d", v.select}});
        }
    });
}

// Drops the schema's views that read the table (their text names it); aplicaEsquema makes them again.
void largaVisoesDaTabela(const QSqlDatabase& db, const QString& tabela)
{
    if (!existeTabela(db, QStringLiteral("EsquemaVisao")))
        return;
    const QRegularExpression nomeada(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(tabela)),
                                     QRegularExpression::CaseInsensitiveOption);
    QStringList largar;
    {
        Consulta q(db, QStringLiteral("SELECT nmVisao, dsDefinicao FROM EsquemaVisao"));
        q.executa();
        while (q.proxima())
            if (nomeada.match(q.valor(1).toString()).hasMatch())
                largar << q.valor(0).toString();
    }
    for (const QString& v : largar)
        executa(db, QStringLiteral("DROP VIEW IF EXISTS %1").arg(identificador(v)));
}

} // namespace

void registraPassoAtualizacao(const QString& id, std::function<void(const QSqlDatabase&)> corpo)
{
    if (id.trimmed().isEmpty() || id.size() > 120)
        throw zv::Erro(QStringLiteral("Identificação inválida para um passo de atualização do banco: \"%1\".").arg(id.left(130)));
    QMutexLocker l(&travaPassos);
    for (const PassoAtualizacao& p : registro())
        if (p.id == id)
            throw zv::Erro(QStringLiteral("Passo de atualização do banco registrado duas vezes: %1").arg(id));
    registro().push_back({id, std::move(corpo)});
}

void registraAvisoChaveRepetida(const QString& indice, const AvisoChaveRepetida& aviso)
{
    QMutexLocker l(&travaPassos);
    avisosChaves().insert(indice.toLower(), aviso);
}

std::vector<PassoAtualizacao> passosRegistrados()
{
    std::vector<PassoAtualizacao> passos;
    {
        QMutexLocker l(&travaPassos);
        passos = registro();
    }
    std::stable_sort(passos.begin(), passos.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return passos;
}

namespace {

// Brings the database to `esquema` and records `versao`, its fingerprint.
void aplicaVersao(const QSqlDatabase& db, const Esquema& esquema, std::vector<PassoAtualizacao> passos, const QString& versao)
{
    aplicaTabelas(db, esquema);
    aplicaPassos(db, std::move(passos));
    aplicaVisoes(db, esquema);
    executa(db, QStringLiteral("INSERT INTO EsquemaVersao (dsVersao, dtAplicacao) VALUES (:v, :m) ON CONFLICT DO NOTHING"),
            {{"v", versao}, {"m", Relogio::agoraServidor(db)}});
}

} // namespace

namespace {

void soma(crypto_hash_sha256_state& h, const QByteArray& parte)
{
    crypto_hash_sha256_update(&h, reinterpret_cast<const unsigned char*>(parte.constData()), quint64(parte.size()));
}

// The first part of the fingerprint of a definition: SHA-256 over each file's name and bytes, in
// order; the upgrade steps' ids follow.
void somaArquivos(crypto_hash_sha256_state& h, const QStringList& arquivos)
{
    for (const QString& arquivo : arquivos)
        soma(h, QFileInfo(arquivo).fileName().toUtf8() + '\x1f' + bytesDe(arquivo) + '\x1f');
}

// The build writes the state of that sum over the files it compiles in (see impressao_esquema.cpp):
// the names of the files, one a line, then the state in hex. Taken where it names the very files
// of this program.
bool somaPronta(const QStringList& arquivos, crypto_hash_sha256_state& h)
{
    const auto linhas = linhasDaCompilacao(QStringLiteral(":/esquema-impressao/arquivos.txt"), arquivos);
    if (!linhas || linhas->size() != 1)
        return false;
    const QByteArray estado = QByteArray::fromHex(linhas->front());
    if (estado.size() != qsizetype(sizeof h))
        return false;
    std::memcpy(&h, estado.constData(), sizeof h);
    return true;
}

// A database already brought to this very definition is not checked again (the checks read the
// engine's catalogue and take the schema lock); a program with another definition, newer or older,
// checks and records its own. The record is written only once everything is in place, so a start
// cut short checks again. The program's own definition is recognised by its files' bytes and its
// steps' ids, so a start that finds it on record parses nothing. Answers true when the database is at it; otherwise brings
// the database to it (seed rows included).
bool aplicaEmbutido(const QSqlDatabase& db)
{
    std::vector<PassoAtualizacao> passos = passosRegistrados();
    const QString versao = impressaoEmbutida(passos);
    if (versaoAplicada(db, versao, passos))
        return true;
    aplicaVersao(db, Esquema::embutido(), std::move(passos), versao);
    return false;
}

} // namespace

QByteArray estadoImpressaoArquivos(const QStringList& arquivos)
{
    crypto_hash_sha256_state h;
    crypto_hash_sha256_init(&h);
    somaArquivos(h, arquivos);
    return QByteArray(reinterpret_cast<const char*>(&h), sizeof h).toHex();
}

QString impressaoEmbutida(const std::vector<PassoAtualizacao>& passos)
{
    const QStringList arquivos = arquivosEmbutidos();
    crypto_hash_sha256_state h;
    if (!somaPronta(arquivos, h)) {
        crypto_hash_sha256_init(&h);
        somaArquivos(h, arquivos);
    }
    for (const PassoAtualizacao& p : passos)
        soma(h, QByteArray("P ") + p.id.toUtf8() + '\x1f');
    unsigned char resumo[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&h, resumo);
    return QStringLiteral("arquivos ") + QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(resumo), sizeof resumo).toHex());
}

void aplicaEsquema(const QSqlDatabase& db)
{
    if (aplicaEmbutido(db))
        aplicaSementesEmbutidas(db);
}

bool aplicaEsquemaSemSementes(const QSqlDatabase& db) { return aplicaEmbutido(db); }

void aplicaSementesEmbutidas(const QSqlDatabase& db)
{
    QStringList comSementes;
    for (const QString& arquivo : arquivosEmbutidos())
        if (temSementes(bytesDe(arquivo)))
            comSementes << arquivo;
    aplicaSementes(db, Esquema::leSementes(comSementes));
}

void confereGravacao(const QSqlDatabase& db)
{
    Transacao t(db);
    executa(db, QStringLiteral("UPDATE EsquemaVersao SET dtAplicacao = dtAplicacao "
                               "WHERE dsVersao = (SELECT MIN(dsVersao) FROM EsquemaVersao)"));
    t.desfaz();
}

void aplicaEsquema(const QSqlDatabase& db, const Esquema& esquema, std::vector<PassoAtualizacao> passos)
{
    const QString versao = impressao(esquema, passos);
    if (versaoAplicada(db, versao, passos)) {
        aplicaSementes(db, esquema.sementes);
        return;
    }
    aplicaVersao(db, esquema, std::move(passos), versao);
    // Tables changed shape: no statement prepared before may run again on this connection (an
    // upgrade step may also have changed them through statements that do not look like DDL).
    estado::esquecePreparadas(db);
}

void alteraTipoColuna(const QSqlDatabase& db, const QString& tabela, const QString& coluna, const QString& tipo,
                      const QString& usando)
{
    Coluna c;
    c.nome = identificador(coluna);
    c.tipo = tipo.toUpper().remove(QLatin1Char(' '));
    if (!reTipo().match(c.tipo).hasMatch() || c.tipo == QLatin1String("IDENTITY"))
        throw zv::Erro(QStringLiteral("Tipo desconhecido para %1.%2: %3").arg(tabela, coluna, tipo));
    largaVisoesDaTabela(db, identificador(tabela));
    QString atual;
    if (ehSQLite(db)) {
        Consulta q(db, QStringLiteral("SELECT type, \"notnull\", dflt_value FROM pragma_table_info(:t) WHERE lower(name) = lower(:c)"));
        q.executa({{"t", identificador(tabela)}, {"c", c.nome}});
        if (!q.proxima())
            throw zv::Erro(QStringLiteral("Coluna %1.%2 não existe.").arg(tabela, coluna));
        atual = q.valor(QStringLiteral("type")).toString();
        const bool semRestricao = q.valor(QStringLiteral("notnull")).toInt() == 0 && q.valor(QStringLiteral("dflt_value")).isNull();
        if (semRestricao && c.tipo == QLatin1String("TEXT") && atual.toUpper().contains(QLatin1String("CHAR"))) {
            for (const QString& sql : dialeto::alargaParaTextoSQLite(tabela, c.nome))
                executa(db, sql);
            return;
        }
    }
    for (const QString& sql : dialeto::alteraTipoColuna(motor(db), tabela, c.nome, atual, tipoNoMotor(db, c), usando))
        executa(db, sql);
}

void analisaIndiceNovo(const QSqlDatabase& db, const QString& indice)
{
    const QString nome = identificador(indice);
    if (!ehSQLite(db)
        || escalar(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_stat1'")).toInt() == 0)
        return;
    executa(db, QStringLiteral("ANALYZE ") + nome);
}

} // namespace zv::db
