// The reference list covers the whole schema the program applies: every column named like a
// registry's key says what it names (a reference, a part, or why it names nothing), beside the
// schema file that declares it, over tables and columns that exist. A column added later under such a
// name cannot be forgotten: this test names it.
#include "platform/db/Esquema.h"
#include "platform/db/Referencias.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zv::db;

namespace {

const Coluna* coluna(const Esquema& e, const QString& tabela, const QString& nome)
{
    const Tabela* t = e.tabela(tabela);
    if (!t)
        return nullptr;
    for (const Coluna& c : t->colunas)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString semExtensao(const QString& arquivo) { return QFileInfo(arquivo).completeBaseName(); }

// Every declaration names columns the schema declares, in the list beside the file that declares
// them, and a target whose columns exist; a reference or part names as many keys as columns.
TEST(ReferenciasDoEsquema, CadaDeclaracaoNomeiaColunasQueExistemAoLadoDoSeuArquivo)
{
    const Esquema& e = Esquema::embutido();
    const ListaReferencias& lista = ListaReferencias::embutida();
    ASSERT_GT(lista.declaracoes().size(), 300u);
    QStringList erros;
    for (const Referencia& r : lista.declaracoes()) {
        const QString arquivo = r.origem.section(QLatin1Char(':'), 0, 0);
        for (const QString& c : r.colunas) {
            const Coluna* col = coluna(e, r.tabela, c);
            if (!col)
                erros << QStringLiteral("%1: %2.%3 não existe").arg(r.origem, r.tabela, c);
            else if (semExtensao(col->origem) != semExtensao(arquivo))
                erros << QStringLiteral("%1: %2.%3 é de %4").arg(r.origem, r.tabela, c, col->origem);
        }
        for (const QString& k : r.chaves)
            if (!coluna(e, r.alvo, k))
                erros << QStringLiteral("%1: o alvo %2.%3 não existe").arg(r.origem, r.alvo, k);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

// Every column named like a registry's key is declared: a code ("cd…") or an identity ("id…"), or
// a column named as the key of a table some declaration names ("dsUnidade", "dsUf", "nrConta" …, and
// that name with a suffix, "cdPessoa_1").
TEST(ReferenciasDoEsquema, TodaColunaComNomeDeChaveEstaDeclarada)
{
    const Esquema& e = Esquema::embutido();
    const ListaReferencias& lista = ListaReferencias::embutida();
    QSet<QString> chaves;
    // The keys of one column: a column of a key of several (a launch's kind "dsStatus") is no code.
    for (const Referencia& r : lista.declaracoes())
        if (r.chaves.size() == 1)
            chaves.insert(r.chaves.first().toLower());
    const auto comNomeDeChave = [&chaves](const QString& nome) {
        const QString n = nome.toLower();
        if (n.startsWith(QLatin1String("cd")) || n.startsWith(QLatin1String("id")))
            return true;
        for (const QString& k : chaves)
            if (n == k || n.startsWith(k + QLatin1Char('_')))
                return true;
        return false;
    };
    QStringList faltam;
    for (const Tabela& t : e.tabelas)
        for (const Coluna& c : t.colunas)
            if (comNomeDeChave(c.nome) && lista.daColuna(t.nome, c.nome).empty())
                faltam << QStringLiteral("%1.%2 (%3)").arg(t.nome, c.nome, c.origem);
    EXPECT_TRUE(faltam.isEmpty()) << "colunas sem declaração na lista de referências ao lado do seu arquivo:\n"
                                  << faltam.join(QLatin1Char('\n')).toStdString();
}

// The kind of value a column holds, for telling a column that may name a key from one of the same
// name that holds something else: integers, texts, or the declared type.
QString familia(const QString& tipo)
{
    if (tipo == QLatin1String("INTEGER") || tipo == QLatin1String("BIGINT") || tipo == QLatin1String("SMALLINT")
        || tipo == QLatin1String("IDENTITY"))
        return QStringLiteral("inteiro");
    if (tipo.startsWith(QLatin1String("VARCHAR")) || tipo == QLatin1String("TEXT"))
        return QStringLiteral("texto");
    return tipo;
}

// The keys of a table: its primary key and each unique constraint or unique index.
std::vector<QStringList> chavesDe(const Esquema& e, const Tabela& t)
{
    std::vector<QStringList> chaves;
    QStringList primaria;
    for (const Coluna& c : t.colunas)
        if (c.chave)
            primaria << c.nome;
    if (!primaria.isEmpty())
        chaves.push_back(primaria);
    for (const QString& r : t.restricoes) {
        const qsizetype a = r.indexOf(QLatin1Char('(')), f = r.lastIndexOf(QLatin1Char(')'));
        if (a < 0 || f < a || !(r.startsWith(QLatin1String("PRIMARY KEY")) || r.startsWith(QLatin1String("UNIQUE"))))
            continue;
        QStringList k;
        for (const QString& c : r.mid(a + 1, f - a - 1).split(QLatin1Char(',')))
            k << c.trimmed();
        chaves.push_back(k);
    }
    for (const Indice& i : e.indices)
        if (i.unico && i.tabela.compare(t.nome, Qt::CaseInsensitive) == 0) {
            QStringList k;
            for (const QString& c : i.colunas.split(QLatin1Char(',')))
                k << c.trimmed();
            chaves.push_back(k);
        }
    return chaves;
}

// Every column that may name another table's key — its name that of the key's column (for a key of
// one column, also with a suffix: "cdPessoa_1") and its kind of value the same, each column of a
// key of several columns present — says what it names or why it names nothing.
TEST(ReferenciasDoEsquema, TodaColunaQueCasaComAChaveDeOutraTabelaEstaDeclarada)
{
    const Esquema& e = Esquema::embutido();
    const ListaReferencias& lista = ListaReferencias::embutida();
    const auto casa = [](const Coluna& c, const Coluna& k, bool sufixo) {
        if (familia(c.tipo) != familia(k.tipo))
            return false;
        const QString n = c.nome.toLower(), chave = k.nome.toLower();
        return n == chave || (sufixo && n.startsWith(chave + QLatin1Char('_')));
    };
    QSet<QString> faltam;
    for (const Tabela& alvo : e.tabelas)
        for (const QStringList& chave : chavesDe(e, alvo)) {
            std::vector<const Coluna*> colunasChave;
            for (const QString& k : chave)
                colunasChave.push_back(coluna(e, alvo.nome, k));
            if (std::find(colunasChave.begin(), colunasChave.end(), nullptr) != colunasChave.end())
                continue;
            // A key that itself names another record (the row of a one-to-one part: a table order's
            // pre-sale, a delivery's launch) is that record's key: the columns that match it are
            // told against the record it names.
            const bool nomeiaOutro = std::all_of(chave.begin(), chave.end(), [&](const QString& k) {
                const auto ds = lista.daColuna(alvo.nome, k);
                return std::any_of(ds.begin(), ds.end(), [](const Referencia* r) { return r->tipo != TipoReferencia::Nenhuma; });
            });
            if (nomeiaOutro)
                continue;
            for (const Tabela& t : e.tabelas) {
                if (t.nome.compare(alvo.nome, Qt::CaseInsensitive) == 0)
                    continue;
                std::vector<const Coluna*> casadas;
                for (const Coluna* k : colunasChave) {
                    for (const Coluna& c : t.colunas)
                        if (casa(c, *k, chave.size() == 1))
                            casadas.push_back(&c);
                }
                if (casadas.size() < colunasChave.size())
                    continue;
                for (const Coluna* c : casadas)
                    if (lista.daColuna(t.nome, c->nome).empty())
                        faltam.insert(QStringLiteral("%1.%2 (%3) casa com a chave %4(%5)")
                                          .arg(t.nome, c->nome, c->origem, alvo.nome, chave.join(QStringLiteral(", "))));
            }
        }
    QStringList lista_(faltam.begin(), faltam.end());
    lista_.sort();
    EXPECT_TRUE(lista_.isEmpty()) << lista_.size() << " colunas sem declaração na lista de referências ao lado do seu arquivo:\n"
                                  << lista_.join(QLatin1Char('\n')).toStdString();
}

} // namespace
