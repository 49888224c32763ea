// The reference list covers the whole schema the program applies: every column named like a
// registry's key says what it names (a reference, a part, or why it names nothing), beside the
// schema file that declares it, over tables and columns that exist. A column added later under such a
// name cannot be forgotten: this test names it.
#include "platform/db/Esquema.h"
#include "platform/db/Referencias.h"

#include <QFileInfo>
#include <QSet>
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
    for (const Referencia& r : lista.declaracoes())
        for (const QString& k : r.chaves)
            chaves.insert(k.toLower());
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

} // namespace
