/*
 * Checks how people and cost centres are read back from rows that the tests insert with plain SQL.
 * A person is answered as an insurer or a doctor according to the letter stored in Ser, and a
 * lookup that finds nothing answers an empty object with code 0. The cost centre part covers the
 * reads by code and by description, then the filtered lists and their order.
 */
#include "platform/db/Consulta.h"
#include "domain/pessoas/NEGConvenio.h"
#include "domain/pessoas/NEGMedico.h"
#include "domain/pessoas/NegCentroCusto.h"
#include "TesteDominio.h"

#include <gtest/gtest.h>

using zv::teste::TesteDominio;

namespace {

class Convenios : public TesteDominio {};

// Reduces a list to its codes, in the order received, so that one comparison checks both content
// and order.
QList<int> codigosCentros(const QList<TCentroCusto>& centros)
{
    QList<int> c;
    for (const TCentroCusto& centro : centros)
        c << centro.cdCentroCusto();
    return c;
}

} // namespace

TEST_F(Convenios, ConvenioEMedicoPeloPapel)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES "
                       "(1, 'PLANO VIDA', 'V'), (2, 'DR JOAO', 'M'), (3, 'CLIENTE', 'C'), (4, NULL, 'M')"));
    // Code 4 is a doctor whose name is NULL: the object comes back with code 4 and an empty name,
    // so the code, not the name, tells a found person from an empty object.
    const struct {
        int codigo;
        int convenio; // expected code of GetConvenio (0: empty object)
        const char* nomeConvenio;
        int medico;
        const char* nomeMedico;
    } casos[] = {
        {1, 1, "PLANO VIDA", 0, ""},
        {2, 0, "", 2, "DR JOAO"},
        {3, 0, "", 0, ""},
        {4, 0, "", 4, ""},
        {99, 0, "", 0, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const TConvenio convenio = TNEGConvenio::GetConvenio(c.codigo);
        EXPECT_EQ(convenio.Codigo(), c.convenio);
        EXPECT_EQ(convenio.Nome(), QString::fromLatin1(c.nomeConvenio));
        const TMedico medico = TNEGMedico::GetMedico(c.codigo);
        EXPECT_EQ(medico.Codigo(), c.medico);
        EXPECT_EQ(medico.Nome(), QString::fromLatin1(c.nomeMedico));
        EXPECT_TRUE(medico.CRM().isEmpty());
    }
}

TEST_F(Convenios, CentrosDeCusto)
{
    // 1 and 2 share a description; 3 is flagged active but inactive for the lists; 5 has no activity.
    sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, dsExcluir, dsFlag, dsMemo, dsAtivo) VALUES "
                       "(1, 'ENERGIA', 'D', 'N', 'S', 'CONTA DE LUZ', 'S'), "
                       "(2, 'ENERGIA', 'D', 'N', 'S', NULL, 'S'), "
                       "(3, 'ALUGUEL', 'D', 'S', 'S', NULL, 'N'), "
                       "(4, 'VENDAS', 'C', 'S', 'N', NULL, 'S'), "
                       "(5, 'BANCO', 'D', 'S', NULL, NULL, NULL), "
                       "(6, 'AGUA', 'D', 'S', 'N', NULL, 'N')"));

    const TCentroCusto energia = TNegCentroCusto::GetCentroCusto(1);
    EXPECT_EQ(energia.cdCentroCusto(), 1);
    EXPECT_EQ(energia.dsCentroCusto(), QStringLiteral("ENERGIA"));
    EXPECT_EQ(energia.tipo(), QStringLiteral("D"));
    EXPECT_TRUE(energia.ativo());
    EXPECT_EQ(energia.aplicacao(), QStringLiteral("CONTA DE LUZ"));
    // dsFlag "S" loads as active even where dsAtivo "N" keeps it out of the active list.
    EXPECT_TRUE(TNegCentroCusto::GetCentroCusto(3).ativo());
    EXPECT_FALSE(TNegCentroCusto::GetCentroCusto(4).ativo());
    EXPECT_FALSE(TNegCentroCusto::GetCentroCusto(5).ativo());

    // Reads that find nothing still answer an empty cost centre.
    for (const TCentroCusto& vazio : {TNegCentroCusto::GetCentroCusto(42), TNegCentroCusto::GetCentroCustoPorDescricao(QStringLiteral("NADA"))}) {
        EXPECT_EQ(vazio.cdCentroCusto(), 0);
        EXPECT_TRUE(vazio.dsCentroCusto().isEmpty() && vazio.tipo().isEmpty() && vazio.aplicacao().isEmpty());
        EXPECT_FALSE(vazio.ativo());
    }
    // Two of one description: either of them.
    EXPECT_TRUE(QList<int>({1, 2}).contains(TNegCentroCusto::GetCentroCustoPorDescricao(QStringLiteral("ENERGIA")).cdCentroCusto()));
    // The stored text is in capitals, so the description is matched without regard to case.
    EXPECT_EQ(TNegCentroCusto::GetCentroCustoPorDescricao(QStringLiteral("aluguel")).cdCentroCusto(), 3);
    // The quotes are part of the description searched for, so the condition written after them
    // matches no row.
    EXPECT_EQ(TNegCentroCusto::GetCentroCustoPorDescricao(QStringLiteral("ALUGUEL' OR '1'='1")).cdCentroCusto(), 0);

    // The second value filters on dsAtivo: "1" takes 'S' and "0" takes 'N'. Row 5 has NULL there
    // and appears in neither list. Both the empty text and "S" leave the filter out, giving AGUA,
    // ALUGUEL, BANCO and the two ENERGIA rows by code: 6, 3, 5, 1, 2.
    const struct {
        const char* tipo;
        const char* ativos;
        QList<int> esperado; // by description, then code
    } listas[] = {
        {"D", "1", {1, 2}},
        {"D", "0", {6, 3}},
        {"D", "", {6, 3, 5, 1, 2}},
        {"D", "S", {6, 3, 5, 1, 2}},
        {"C", "1", {4}},
        {"C", "0", {}},
        {"X", "", {}},
    };
    for (const auto& c : listas) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + c.ativos);
        EXPECT_EQ(codigosCentros(TNegCentroCusto::GetCentrosCustos(QString::fromLatin1(c.tipo), QString::fromLatin1(c.ativos))),
                  c.esperado);
    }
}
