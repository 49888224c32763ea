#include "platform/db/Referencias.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Esquema.h"
#include "platform/db/Transacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <optional>

namespace zv::db {

namespace {

bool mesmoNome(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// "Tabela.a+b" → the table and its columns; each name checked.
bool leLado(const QString& texto, QString& tabela, QStringList& colunas)
{
    static const QRegularExpression re(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*(?:\\+[A-Za-z_][A-Za-z0-9_]*)*)$"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return false;
    tabela = m.captured(1);
    colunas = m.captured(2).split(QLatin1Char('+'));
    return true;
}

Referencia leLinha(const QString& linha, const QString& origem)
{
    const auto erro = [&](const QString& motivo) {
        return zv::Erro(QStringLiteral("Lista de referências inválida em %1: %2 (%3)").arg(origem, motivo, linha.trimmed()));
    };
    static const QRegularExpression re(QStringLiteral("^(\\S+)\\s*(->|=>|:)\\s*(.*)$"));
    const auto m = re.match(linha.trimmed());
    if (!m.hasMatch())
        throw erro(QStringLiteral("esperado \"Tabela.coluna -> Alvo.chave\", \"=> Alvo.chave\" ou \": motivo\""));
    Referencia r;
    r.origem = origem;
    if (!leLado(m.captured(1), r.tabela, r.colunas))
        throw erro(QStringLiteral("coluna mal escrita"));
    const QString sinal = m.captured(2);
    const QString resto = m.captured(3).trimmed();
    if (sinal == QLatin1String(":")) {
        if (r.colunas.size() != 1)
            throw erro(QStringLiteral("uma declaração sem referência é de uma coluna só"));
        if (resto.isEmpty())
            throw erro(QStringLiteral("falta o motivo"));
        r.tipo = TipoReferencia::Nenhuma;
        r.motivo = resto;
        return r;
    }
    r.tipo = sinal == QLatin1String("->") ? TipoReferencia::Referencia : TipoReferencia::Parte;
    QString alvo = resto;
    if (alvo.endsWith(QLatin1String(" ?"))) {
        r.soExclusao = true;
        alvo = alvo.chopped(2).trimmed();
    }
    if (const qsizetype barra = resto.indexOf(QLatin1Char('|')); barra >= 0) {
        alvo = resto.left(barra).trimmed();
        r.livres = resto.mid(barra + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (r.livres.isEmpty())
            throw erro(QStringLiteral("faltam os valores depois de \"|\""));
    }
    if (!leLado(alvo, r.alvo, r.chaves))
        throw erro(QStringLiteral("alvo mal escrito"));
    if (r.chaves.size() != r.colunas.size())
        throw erro(QStringLiteral("o número de colunas difere do número de chaves"));
    return r;
}

// The key of a declaration, to find one repeated: kind, columns and target, case ignored.
QString assinatura(const Referencia& r)
{
    return (QString::number(int(r.tipo)) + QLatin1Char(' ') + r.tabela + QLatin1Char('.') + r.colunas.join(QLatin1Char('+'))
            + QLatin1Char(' ') + r.alvo + QLatin1Char('.') + r.chaves.join(QLatin1Char('+')))
        .toLower();
}

// The declared type of a column of the compiled definition (read once per table), or empty.
QString tipoDaColuna(const QString& tabela, const QString& coluna)
{
    static QMutex trava;
    static QHash<QString, std::optional<Tabela>> lidas;
    QMutexLocker l(&trava);
    const QString chave = tabela.toLower();
    auto it = lidas.find(chave);
    if (it == lidas.end())
        it = lidas.insert(chave, Esquema::leTabela(arquivosEmbutidos(), tabela));
    if (!it->has_value())
        return {};
    for (const Coluna& c : (*it)->colunas)
        if (mesmoNome(c.nome, coluna))
            return c.tipo;
    return {};
}

bool tipoInteiro(const QString& tipo)
{
    return tipo == QLatin1String("INTEGER") || tipo == QLatin1String("BIGINT") || tipo == QLatin1String("SMALLINT")
        || tipo == QLatin1String("IDENTITY");
}

// The ways the referencing column may hold a value of the named row: none when it cannot hold it (a
// code with letters against a numeric column names no row of it) or the value is null. A number kept
// in a text column is matched as written and as written to the column's width with leading zeros (a
// bank's number 1 kept as "001").
QVariantList comoNaColuna(const QVariant& valor, const QString& tabela, const QString& coluna)
{
    if (valor.isNull() || !valor.isValid())
        return {};
    const QString tipo = tipoDaColuna(tabela, coluna);
    if (tipoInteiro(tipo)) {
        bool ok = false;
        const qlonglong n = valor.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return {};
        return {QVariant(n)};
    }
    if (tipo.startsWith(QLatin1String("VARCHAR")) || tipo == QLatin1String("TEXT")) {
        QString texto = valor.toString();
        const int t = valor.typeId();
        const bool numero = t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong
                            || t == QMetaType::Double;
        if (!numero)
            return {QVariant(texto)};
        if (t == QMetaType::Double) {
            const double d = valor.toDouble();
            if (d != double(qlonglong(d)))
                return {QVariant(texto)};
            texto = QString::number(qlonglong(d));
        }
        QVariantList formas{QVariant(texto)};
        bool ok = false;
        const int largura = tipo.startsWith(QLatin1String("VARCHAR")) ? tipo.mid(8).chopped(1).toInt(&ok) : 0;
        if (ok && largura > texto.size() && !texto.startsWith(QLatin1Char('-')))
            formas << QVariant(texto.rightJustified(largura, QLatin1Char('0')));
        return formas;
    }
    return {valor};
}

// "a = :p0 AND b = :p1" over the columns, binding the values in `q` later.
QString condicao(const QStringList& colunas, const QString& prefixo)
{
    QStringList partes;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        partes << identificador(colunas[i]) + QStringLiteral(" = :") + prefixo + QString::number(i);
    return partes.join(QStringLiteral(" AND "));
}

// The condition naming the rows of `chave` ("a = :k0 AND b IS NULL": a null value names the rows
// whose column is null) and the values it binds, in order.
QString condicaoChave(const Colunas& chave, QVariantList& valores)
{
    QStringList partes;
    int i = 0;
    for (auto it = chave.cbegin(); it != chave.cend(); ++it) {
        if (it.value().isNull()) {
            partes << identificador(it.key()) + QStringLiteral(" IS NULL");
            continue;
        }
        partes << identificador(it.key()) + QStringLiteral(" = :k") + QString::number(i++);
        valores << it.value();
    }
    return partes.join(QStringLiteral(" AND "));
}

void ligaChave(Consulta& q, const QVariantList& valores)
{
    for (qsizetype i = 0; i < valores.size(); ++i)
        q.param(QStringLiteral("k") + QString::number(i), valores[i]);
}

// PostgreSQL: the referencing tables and the target held until the transaction ends, so a write
// naming the target that another station has pending is waited for, and none begins meanwhile.
void travaTabelas(const QSqlDatabase& db, const QString& alvo, const std::vector<const Referencia*>& referencias)
{
    if (ehSQLite(db))
        return;
    QSet<QString> nomes{identificador(alvo).toLower()};
    for (const Referencia* r : referencias)
        nomes.insert(identificador(r->tabela).toLower());
    QStringList ordem(nomes.begin(), nomes.end());
    std::sort(ordem.begin(), ordem.end());
    executa(db, QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(ordem.join(QStringLiteral(", "))));
}

} // namespace

ListaReferencias ListaReferencias::le(const QStringList& arquivos)
{
    ListaReferencias lista;
    QHash<QString, QString> vistas;
    for (const QString& arquivo : arquivos) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw zv::Erro(QStringLiteral("Não foi possível ler a lista de referências: %1").arg(arquivo));
        const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            QString linha = linhas[i];
            if (const qsizetype c = linha.indexOf(QLatin1Char('#')); c >= 0)
                linha.truncate(c);
            if (linha.trimmed().isEmpty())
                continue;
            const QString origem = QFileInfo(arquivo).fileName() + QLatin1Char(':') + QString::number(i + 1);
            Referencia r = leLinha(linha, origem);
            const QString chave = assinatura(r);
            if (const auto antes = vistas.constFind(chave); antes != vistas.constEnd())
                throw zv::Erro(QStringLiteral("Lista de referências: %1.%2 declarada duas vezes, em %3 e em %4.")
                                   .arg(r.tabela, r.colunas.join(QLatin1Char('+')), *antes, origem));
            vistas.insert(chave, origem);
            lista.m_declaracoes.push_back(std::move(r));
        }
    }
    return lista;
}

const ListaReferencias& ListaReferencias::embutida()
{
    static const ListaReferencias lista = le(arquivosReferenciasEmbutidos());
    return lista;
}

std::vector<const Referencia*> ListaReferencias::referenciasA(const QString& alvo) const
{
    std::vector<const Referencia*> r;
    for (const Referencia& d : m_declaracoes)
        if (d.tipo == TipoReferencia::Referencia && mesmoNome(d.alvo, alvo))
            r.push_back(&d);
    return r;
}

std::vector<const Referencia*> ListaReferencias::daColuna(const QString& tabela, const QString& coluna) const
{
    std::vector<const Referencia*> r;
    for (const Referencia& d : m_declaracoes)
        if (mesmoNome(d.tabela, tabela)
            && std::any_of(d.colunas.begin(), d.colunas.end(), [&](const QString& c) { return mesmoNome(c, coluna); }))
            r.push_back(&d);
    return r;
}

QStringList arquivosReferenciasEmbutidos()
{
    static const QStringList arquivos = [] {
        const QDir dir(QStringLiteral(":/referencias"));
        QStringList nomes = dir.entryList({QStringLiteral("*.ref")}, QDir::Files, QDir::NoSort);
        std::sort(nomes.begin(), nomes.end());
        QStringList r;
        for (const QString& nome : nomes)
            r << dir.filePath(nome);
        return r;
    }();
    return arquivos;
}

RegistroEmUso::RegistroEmUso(const QString& alvo, const QString& tabela, const QStringList& colunas)
    : zv::Erro(QStringLiteral("O registro não pode ser excluído: ele ainda é usado em outros cadastros ou lançamentos."),
               QStringLiteral("%1 ainda nomeado por %2.%3").arg(alvo, tabela, colunas.join(QLatin1Char('+'))))
    , m_alvo(alvo)
    , m_tabela(tabela)
    , m_colunas(colunas)
{
}

void exigeSemReferencias(const QSqlDatabase& db, const QString& alvo, const Colunas& chave, const QStringList& primeiro)
{
    exigeSemReferencias(db, ListaReferencias::embutida(), alvo, chave, primeiro);
}

void exigeSemReferencias(const QSqlDatabase& db, const ListaReferencias& lista, const QString& alvo, const Colunas& chave,
                         const QStringList& primeiro)
{
    if (!Transacao::aberta(db))
        throw zv::Erro(QStringLiteral("A verificação de uso de um registro corre dentro da transação da exclusão."));
    if (chave.isEmpty())
        throw zv::Erro(QStringLiteral("A exclusão não disse qual registro de %1 exclui.").arg(alvo));
    std::vector<const Referencia*> referencias = lista.referenciasA(alvo);
    // The tables the delete's rule names first, in its order; the others as the list has them.
    const auto posicao = [&primeiro](const Referencia* r) {
        for (qsizetype i = 0; i < primeiro.size(); ++i)
            if (mesmoNome(primeiro[i], r->tabela))
                return i;
        return primeiro.size();
    };
    std::stable_sort(referencias.begin(), referencias.end(),
                     [&](const Referencia* a, const Referencia* b) { return posicao(a) < posicao(b); });
    travaTabelas(db, alvo, referencias);
    if (referencias.empty())
        return;

    // The rows being deleted, with every column a reference names.
    QStringList lidas;
    for (const Referencia* r : referencias)
        for (const QString& k : r->chaves)
            if (!lidas.contains(k, Qt::CaseInsensitive))
                lidas << k;
    QVariantList valoresChave;
    const QString filtro = condicaoChave(chave, valoresChave);
    QStringList selecao;
    for (const QString& c : lidas)
        selecao << identificador(c);
    Consulta linhas(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(selecao.join(QStringLiteral(", ")), identificador(alvo), filtro));
    ligaChave(linhas, valoresChave);
    linhas.executa();
    std::vector<QVariantMap> excluidas;
    while (linhas.proxima()) {
        QVariantMap linha;
        for (qsizetype i = 0; i < lidas.size(); ++i)
            linha.insert(lidas[i].toLower(), linhas.valor(int(i)));
        excluidas.push_back(linha);
    }

    for (const Referencia* r : referencias) {
        QSet<QString> vistos;
        for (const QVariantMap& linha : excluidas) {
            // Each column with the forms it may hold the row's value in: "c = :v0" or "c IN (:v0, :v1)".
            QStringList partes;
            QList<std::pair<QString, QVariant>> valores;
            bool nomeia = true;
            for (qsizetype i = 0; i < r->colunas.size() && nomeia; ++i) {
                const QVariantList formas = comoNaColuna(linha.value(r->chaves[i].toLower()), r->tabela, r->colunas[i]);
                if (formas.isEmpty()) {
                    nomeia = false;
                    break;
                }
                QStringList marcas;
                for (qsizetype j = 0; j < formas.size(); ++j) {
                    const QString nome = QStringLiteral("v%1_%2").arg(i).arg(j);
                    marcas << QLatin1Char(':') + nome;
                    valores.append({nome, formas[j]});
                }
                partes << (marcas.size() == 1 ? identificador(r->colunas[i]) + QStringLiteral(" = ") + marcas.first()
                                              : identificador(r->colunas[i]) + QStringLiteral(" IN (%1)").arg(marcas.join(QStringLiteral(", "))));
            }
            if (!nomeia)
                continue;
            QStringList assinatura;
            for (const auto& v : valores)
                assinatura << v.second.toString();
            if (vistos.contains(assinatura.join(QChar(0x1f))))
                continue;
            vistos.insert(assinatura.join(QChar(0x1f)));
            Consulta uso(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                 .arg(identificador(r->tabela), partes.join(QStringLiteral(" AND "))));
            for (const auto& v : valores)
                uso.param(v.first, v.second);
            uso.executa();
            if (!uso.proxima())
                continue;
            // Another row of the target that stays, holding the same values, keeps the name good.
            Consulta outra(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND NOT (%3) LIMIT 1")
                                   .arg(identificador(alvo), condicao(r->chaves, QStringLiteral("v")), filtro));
            for (qsizetype i = 0; i < r->chaves.size(); ++i)
                outra.param(QStringLiteral("v") + QString::number(i), linha.value(r->chaves[i].toLower()));
            ligaChave(outra, valoresChave);
            outra.executa();
            if (outra.proxima())
                continue;
            throw RegistroEmUso(alvo, r->tabela, r->colunas);
        }
    }
}

namespace {
// Every save of a loaded copy checks the codes it wrote.
[[maybe_unused]] const bool verificacaoDefinida = (defineVerificacaoGravacao(&exigeNomeadosExistem), true);
} // namespace

QString mensagemNomeadoExcluido(const QString& registro, const QString& codigo)
{
    return QStringLiteral("Não foi possível gravar %1: o código %2 escolhido não existe mais (outra estação o excluiu). "
                          "Nada foi gravado; escolha outro e salve de novo.")
        .arg(registro, codigo);
}

namespace {

// Whether a code names nothing: null, blank, zero or negative.
bool nomeiaNada(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return true;
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return true;
    bool ok = false;
    const double n = t.toDouble(&ok);
    return ok && n <= 0;
}

} // namespace

namespace {

// The references and parts a save of `colunas` of `tabela` must find named (see
// exigeNomeadosExistem), and every column they hold (`lidas`).
std::vector<const Referencia*> exigidas(const QString& tabela, const QStringList& colunas, QStringList& lidas)
{
    std::vector<const Referencia*> refs;
    // The official lists the schema seeds at every start (municipalities and states, NCM and CEST
    // codes, banks) are not chosen from records another station deletes as it works.
    static const QStringList oficiais{QStringLiteral("Municipio"), QStringLiteral("Estado"), QStringLiteral("NcmOficial"),
                                      QStringLiteral("TB_CEST"), QStringLiteral("Banco")};
    for (const Referencia& r : ListaReferencias::embutida().declaracoes()) {
        if (r.tipo == TipoReferencia::Nenhuma || r.soExclusao || !mesmoNome(r.tabela, tabela)
            || oficiais.contains(r.alvo, Qt::CaseInsensitive))
            continue;
        if (!std::any_of(r.colunas.begin(), r.colunas.end(),
                         [&](const QString& c) { return colunas.contains(c, Qt::CaseInsensitive); }))
            continue;
        refs.push_back(&r);
        for (const QString& c : r.colunas)
            if (!lidas.contains(c, Qt::CaseInsensitive))
                lidas << c;
    }
    return refs;
}

// Each reference of `refs` over the row `gravado` (lower-case column -> value) must name a row
// that exists. References over the same columns are alternatives (a product's classification is a
// goods NCM or a service code): the row passes when one of them names a row, or when its columns
// name nothing. `vistos` keeps the codes already found, so rows naming the same ones look them up
// once.
void confereNomeados(const QSqlDatabase& db, const std::vector<const Referencia*>& refs, const QVariantMap& gravado,
                     const QString& registro, QSet<QString>& vistos)
{
    enum class Achado { Nada, Existe, Falta };
    const auto confere = [&](const Referencia* r, QString& codigoFalta) {
        QStringList partes, codigo;
        QList<std::pair<QString, QVariant>> valores;
        for (qsizetype i = 0; i < r->colunas.size(); ++i) {
            const QVariant v = gravado.value(r->colunas[i].toLower());
            const bool livre = nomeiaNada(v) || r->livres.contains(v.toString().trimmed());
            const QVariantList formas = livre ? QVariantList{} : comoNaColuna(v, r->alvo, r->chaves[i]);
            if (formas.isEmpty())
                return Achado::Nada;
            codigo << v.toString().trimmed();
            QStringList marcas;
            for (qsizetype j = 0; j < formas.size(); ++j) {
                const QString nome = QStringLiteral("v%1_%2").arg(i).arg(j);
                marcas << QLatin1Char(':') + nome;
                valores.append({nome, formas[j]});
            }
            partes << identificador(r->chaves[i]) + QStringLiteral(" IN (%1)").arg(marcas.join(QStringLiteral(", ")));
        }
        const QString visto = r->origem + QLatin1Char('\x1f') + codigo.join(QLatin1Char('\x1f'));
        if (vistos.contains(visto))
            return Achado::Existe;
        Consulta existe(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                .arg(identificador(r->alvo), partes.join(QStringLiteral(" AND "))));
        for (const auto& v : valores)
            existe.param(v.first, v.second);
        existe.executa();
        if (!existe.proxima()) {
            codigoFalta = codigo.join(QLatin1Char('/'));
            return Achado::Falta;
        }
        vistos.insert(visto);
        return Achado::Existe;
    };
    // The references grouped by their columns, in the order of their first declaration.
    QStringList ordem;
    QHash<QString, std::vector<const Referencia*>> grupos;
    for (const Referencia* r : refs) {
        const QString chave = r->colunas.join(QLatin1Char('+')).toLower();
        if (!grupos.contains(chave))
            ordem << chave;
        grupos[chave].push_back(r);
    }
    for (const QString& chave : ordem) {
        QString primeiraFalta;
        bool atende = false;
        for (const Referencia* r : grupos.value(chave)) {
            QString falta;
            const Achado a = confere(r, falta);
            if (a != Achado::Falta) {
                atende = true;
                break;
            }
            if (primeiraFalta.isEmpty())
                primeiraFalta = falta;
        }
        if (!atende)
            throw CopiaVencida(CopiaVencida::Motivo::Excluido, CopiaVencida::Texto{mensagemNomeadoExcluido(registro, primeiraFalta)});
    }
}

void exigeTransacao(const QSqlDatabase& db)
{
    if (!Transacao::aberta(db))
        throw zv::Erro(QStringLiteral("A verificação dos códigos de uma gravação corre dentro da sua transação."));
}

} // namespace

void exigeNomeadosExistem(const QSqlDatabase& db, const QString& tabela, const Colunas& chave, const QStringList& colunas,
                          const QString& registro)
{
    if (colunas.isEmpty())
        return;
    exigeTransacao(db);
    QStringList lidas;
    const std::vector<const Referencia*> refs = exigidas(tabela, colunas, lidas);
    if (refs.empty())
        return;
    QVariantList valoresChave;
    QStringList selecao;
    for (const QString& c : lidas)
        selecao << identificador(c);
    Consulta linha(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                           .arg(selecao.join(QStringLiteral(", ")), identificador(tabela), condicaoChave(chave, valoresChave)));
    ligaChave(linha, valoresChave);
    linha.executa();
    if (!linha.proxima())
        return;
    QVariantMap gravado;
    for (qsizetype i = 0; i < lidas.size(); ++i)
        gravado.insert(lidas[i].toLower(), linha.valor(int(i)));
    QSet<QString> vistos;
    confereNomeados(db, refs, gravado, registro, vistos);
}

void exigeInseridosNomeadosExistem(const QSqlDatabase& db, const QString& tabela, const QStringList& colunas,
                                   const std::vector<QVariantList>& linhas, const QString& registro)
{
    // Outside a transaction (a writer's own tests of its columns) there is nothing to undo: the
    // statement committed on its own.
    if (colunas.isEmpty() || linhas.empty() || !Transacao::aberta(db))
        return;
    QStringList lidas;
    std::vector<const Referencia*> refs = exigidas(tabela, colunas, lidas);
    // A new row's own record (the launch of its instalments and cash rows) is written by the same
    // save, often after its parts: the references to other records are what a choice may have lost.
    std::erase_if(refs, [](const Referencia* r) { return r->tipo != TipoReferencia::Referencia; });
    if (refs.empty())
        return;
    QSet<QString> vistos;
    for (const QVariantList& valores : linhas) {
        QVariantMap gravado;
        for (qsizetype i = 0; i < colunas.size() && i < valores.size(); ++i)
            gravado.insert(colunas[i].toLower(), valores[i]);
        confereNomeados(db, refs, gravado, registro, vistos);
    }
}

void exigeInseridosNomeadosExistem(const QSqlDatabase& db, const QString& tabela,
                                   const QList<std::pair<QString, QVariant>>& valores, const QString& registro)
{
    QStringList colunas;
    QVariantList linha;
    for (const auto& [coluna, valor] : valores) {
        colunas << coluna;
        linha << valor;
    }
    exigeInseridosNomeadosExistem(db, tabela, colunas, std::vector<QVariantList>{linha}, registro);
}

namespace {

// "T.c = A.k" over a reference's columns, each pair compared as text where one side keeps the code as
// text and the other as a number (PostgreSQL compares no text with a number).
QString ligacao(const Referencia& r, const QString& apelidoTabela, const QString& apelidoAlvo)
{
    QStringList partes;
    for (qsizetype i = 0; i < r.colunas.size(); ++i) {
        const QString c = apelidoTabela + QLatin1Char('.') + identificador(r.colunas[i]);
        const QString k = apelidoAlvo + QLatin1Char('.') + identificador(r.chaves[i]);
        if (tipoInteiro(tipoDaColuna(r.tabela, r.colunas[i])) == tipoInteiro(tipoDaColuna(r.alvo, r.chaves[i])))
            partes << c + QStringLiteral(" = ") + k;
        else
            partes << QStringLiteral("CAST(%1 AS VARCHAR(40)) = CAST(%2 AS VARCHAR(40))").arg(c, k);
    }
    return partes.join(QStringLiteral(" AND "));
}

} // namespace

QString condicaoSemReferencias(const QSqlDatabase& db, const QString& alvo, const QString& apelido)
{
    if (!Transacao::aberta(db))
        throw zv::Erro(QStringLiteral("A verificação de uso de um registro corre dentro da transação da exclusão."));
    const std::vector<const Referencia*> referencias = ListaReferencias::embutida().referenciasA(alvo);
    travaTabelas(db, alvo, referencias);
    QStringList condicoes;
    for (const Referencia* r : referencias)
        condicoes << QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 R WHERE %2)")
                         .arg(identificador(r->tabela), ligacao(*r, QStringLiteral("R"), identificador(apelido)));
    return condicoes.isEmpty() ? QStringLiteral("1 = 1") : condicoes.join(QStringLiteral(" AND "));
}

void apagaPartesOrfas(const QSqlDatabase& db, const QString& alvo)
{
    for (const Referencia& r : ListaReferencias::embutida().declaracoes()) {
        if (r.tipo != TipoReferencia::Parte || !mesmoNome(r.alvo, alvo))
            continue;
        QStringList preenchidas;
        for (const QString& c : r.colunas)
            preenchidas << identificador(r.tabela) + QLatin1Char('.') + identificador(c) + QStringLiteral(" IS NOT NULL");
        executa(db, QStringLiteral("DELETE FROM %1 WHERE %2 AND NOT EXISTS (SELECT 1 FROM %3 A WHERE %4)")
                        .arg(identificador(r.tabela), preenchidas.join(QStringLiteral(" AND ")), identificador(alvo),
                             ligacao(r, identificador(r.tabela), QStringLiteral("A"))));
    }
}

} // namespace zv::db
