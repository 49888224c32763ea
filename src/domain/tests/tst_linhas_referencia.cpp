// The reference rows a new store needs before its first sale: the program's start puts in the
// built-in cost centres its saves write, their group, the collection type term sales preselect and
// the unit "UN"; the next start adds what is missing and keeps what the store changed.
#include "TesteDominio.h"
#include "platform/db/Esquema.h"

using zv::teste::TesteDominio;

namespace {

class LinhasReferencia : public TesteDominio {
protected:
    // The tests' database starts without them; the program's start applies the schema.
    void iniciaPrograma() { zv::db::aplicaEsquema(db()); }
    QString texto(const QString& consulta) { return um(consulta).toString(); }
};

TEST_F(LinhasReferencia, NovoBancoTemOsCentrosQueOsLancamentosGravamEMantemOQueALojaMudou)
{
    iniciaPrograma();
    // The cost centre of each kind of launch the program writes, with the side the lists read it on.
    const struct {
        int cdTipo;
        const char* dsStatus;
        const char* escritoPor;
    } centros[] = {
        {2, "C", "crédito do cliente"},     {4, "D", "nota de compra"},      {6, "C", "venda"},
        {7, "C", "outras saídas"},          {12, "C", "devolução ao fornecedor"}, {13, "D", "suprimento e sangria"},
        {14, "D", "devolução de cliente"},  {15, "D", "pedido"},             {16, "D", "outras entradas"},
        {17, "D", "simples remessa"},       {18, "D", "bonificação"},        {19, "D", "transferência"},
        {22, "C", "cartão a receber"},      {24, "D", "frete"},              {25, "D", "cartão a pagar"},
    };
    for (const auto& c : centros) {
        SCOPED_TRACE(c.escritoPor);
        EXPECT_EQ(um(QStringLiteral("SELECT dsStatus || dsExcluir || dsAtivo FROM TpLancto WHERE cdTipo = :t"), {{"t", c.cdTipo}}).toString(),
                  QString::fromLatin1(c.dsStatus) + QStringLiteral("NS"));
    }
    // Every built-in centre belongs to a group that exists, and fits the registry's 20 characters.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM TpLancto T WHERE NOT EXISTS (SELECT 1 FROM GpCusto G WHERE G.cdCusto = T.cdCusto) "
                                "OR LENGTH(T.dsCusto) > 20")).toInt(), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT dsDescricao || '|' || cdTipoSped FROM TP_COBRANCA")), QStringLiteral("DUPLICATA|00"));
    EXPECT_EQ(texto(QStringLiteral("SELECT dsDescricao FROM TP_COBRANCA WHERE dsAlteraExcluir = 'N'")), QStringLiteral("DUPLICATA"));
    EXPECT_EQ(texto(QStringLiteral("SELECT dsDescricaoUnidade FROM Unidade WHERE dsUnidade = 'UN'")), QStringLiteral("Unidade"));

    // The store renames and regroups, deletes a centre and a unit; the next start keeps the changes
    // and puts back only what is missing.
    sql(QStringLiteral("INSERT INTO GpCusto (cdCusto, dsCusto) VALUES (2, 'LOJA')"));
    sql(QStringLiteral("UPDATE TpLancto SET dsCusto = 'VENDAS BALCÃO', cdCusto = 2 WHERE cdTipo = 6"));
    sql(QStringLiteral("UPDATE TP_COBRANCA SET dsDescricao = 'BOLETO' WHERE cdCobranca = 1"));
    sql(QStringLiteral("DELETE FROM TpLancto WHERE cdTipo = 13"));
    sql(QStringLiteral("DELETE FROM Unidade WHERE dsUnidade = 'UN'"));
    const int centrosAntes = um(QStringLiteral("SELECT COUNT(*) FROM TpLancto")).toInt();
    iniciaPrograma();
    EXPECT_EQ(texto(QStringLiteral("SELECT dsCusto || '|' || CAST(cdCusto AS VARCHAR(5)) FROM TpLancto WHERE cdTipo = 6")),
              QStringLiteral("VENDAS BALCÃO|2"));
    EXPECT_EQ(texto(QStringLiteral("SELECT dsDescricao FROM TP_COBRANCA")), QStringLiteral("BOLETO"));
    EXPECT_EQ(texto(QStringLiteral("SELECT dsCusto FROM TpLancto WHERE cdTipo = 13")), QStringLiteral("SUPRIMENTO/SANGRIA"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM TpLancto")).toInt(), centrosAntes + 1);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Unidade WHERE dsUnidade = 'UN'")).toInt(), 1);
}

} // namespace
