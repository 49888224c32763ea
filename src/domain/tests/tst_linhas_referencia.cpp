// The reference rows a new store needs before its first sale: the program's start puts in the
// built-in cost centres its saves write, their group, the collection type term sales preselect, the
// unit "UN", the walk-in consumer and the official municipalities; the next start adds what is
// missing and keeps what the store changed.
#include "TesteDominio.h"
#include "domain/pessoas/DAOPessoa.h"
#include "domain/pessoas/NEGCliente.h"
#include "platform/db/Esquema.h"

using zv::teste::TesteDominio;

namespace {

class LinhasReferencia : public TesteDominio {
protected:
    // The tests' database starts without them; the program's start applies the schema.
    void iniciaPrograma() { zv::db::aplicaEsquema(db()); }
    QString texto(const QString& consulta, zv::db::Parametros valores = {}) { return um(consulta, valores).toString(); }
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

// The official municipalities: every state's, each under its IBGE code, with the names the
// registry keeps (upper case, accents kept), so that an address takes its city from the list on the
// first day. Like the other official tables, a later start keeps what the store changed and puts
// back what is missing.
TEST_F(LinhasReferencia, NovoBancoTrazOsMunicipiosDoIbgeEMantemOQueALojaMudou)
{
    EXPECT_FALSE(um(QStringLiteral("SELECT cdMunicipio FROM Municipio")).isValid()) << "o modelo dos testes vem sem eles";
    iniciaPrograma();
    const struct {
        const char* codigo;
        const char* nome;
        const char* uf;
    } cidades[] = {
        {"2800308", "ARACAJU", "SE"},         {"3550308", "SÃO PAULO", "SP"},
        {"5300108", "BRASÍLIA", "DF"},        {"1100015", "ALTA FLORESTA D'OESTE", "RO"},
        {"1302603", "MANAUS", "AM"},          {"4314902", "PORTO ALEGRE", "RS"},
        {"2410306", "SERRA CAIADA", "RN"},    {"5105507", "VILA BELA DA SANTÍSSIMA TRINDADE", "MT"},
    };
    for (const auto& c : cidades)
        EXPECT_EQ(texto(QStringLiteral("SELECT dsMunicipio || '|' || dsUF FROM Municipio WHERE cdMunicipio = :c"), {{"c", c.codigo}}),
                  QString::fromUtf8(c.nome) + u'|' + QString::fromLatin1(c.uf));
    // Every state has its municipalities, and each code begins with its state's IBGE code.
    EXPECT_EQ(texto(QStringLiteral("SELECT E.dsUf FROM Estado E WHERE E.dsUf <> 'EX' AND NOT EXISTS "
                                   "(SELECT 1 FROM Municipio M WHERE M.dsUF = E.dsUf) ORDER BY E.dsUf")), QString());
    EXPECT_EQ(texto(QStringLiteral("SELECT M.cdMunicipio FROM Municipio M LEFT JOIN Estado E ON E.dsUf = M.dsUF "
                                   "WHERE E.cdIBGE IS NULL OR LENGTH(M.cdMunicipio) <> 7 "
                                   "OR CAST(SUBSTR(M.cdMunicipio, 1, 2) AS INTEGER) <> E.cdIBGE ORDER BY 1")), QString());

    sql(QStringLiteral("UPDATE Municipio SET dsMunicipio = 'ARACAJU - CAPITAL' WHERE cdMunicipio = '2800308'"));
    sql(QStringLiteral("DELETE FROM Municipio WHERE cdMunicipio = '3550308'"));
    iniciaPrograma();
    EXPECT_EQ(texto(QStringLiteral("SELECT dsMunicipio FROM Municipio WHERE cdMunicipio = '2800308'")), QStringLiteral("ARACAJU - CAPITAL"));
    EXPECT_EQ(texto(QStringLiteral("SELECT dsMunicipio FROM Municipio WHERE cdMunicipio = '3550308'")), QStringLiteral("SÃO PAULO"));
}

// The walk-in consumer is person 1 of a new database, a customer of its own (the lists of customers
// join the customer and address rows), and the default consumer; the first person the store
// registers gets code 2.
TEST_F(LinhasReferencia, NovoBancoTemOConsumidorNoCodigo1EOPrimeiroCadastroNo2)
{
    iniciaPrograma();
    EXPECT_EQ(texto(QStringLiteral("SELECT P.nmPessoa || '|' || P.Ser || P.Existir || P.dsAtivo || '|' || C.dsExcluir "
                                   "FROM Pessoa P JOIN Cliente C ON C.cdPessoa = P.cdPessoa JOIN Endereco E ON E.cdPessoa = P.cdPessoa "
                                   "JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa WHERE P.cdPessoa = 1")),
              QStringLiteral("CONSUMIDOR FINAL|CFS|N"));
    const auto padrao = TNEGCliente::GetClientePadrao();
    ASSERT_TRUE(padrao);
    EXPECT_EQ(padrao->codigo(), 1);

    zv::dominio::TNovaPessoa nova;
    nova.ser = QStringLiteral("C");
    nova.pessoa.nmPessoa = QStringLiteral("ANA PRIMEIRA");
    nova.pessoa.Existir = QStringLiteral("F");
    EXPECT_EQ(TDAOPessoa::incluiPessoa(db(), nova), 2);

    // The next start changes nothing of them.
    iniciaPrograma();
    EXPECT_EQ(texto(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 1")), QStringLiteral("CONSUMIDOR FINAL"));
    EXPECT_EQ(texto(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 2")), QStringLiteral("ANA PRIMEIRA"));
    EXPECT_FALSE(um(QStringLiteral("SELECT cdPessoa FROM Pessoa WHERE cdPessoa NOT IN (1, 2)")).isValid());
}

// A store that already has its people keeps them as they are: its own person 1 (here a supplier,
// a legal person) gets no customer, natural-person or address row, and no consumer is added where
// the store has none or removed its own.
TEST_F(LinhasReferencia, BancoComPessoasNaoGanhaOConsumidor)
{
    for (const bool comPessoa1 : {true, false}) {
        SCOPED_TRACE(comPessoa1 ? "pessoa 1 da loja" : "sem pessoa 1");
        sql(QStringLiteral("DELETE FROM Cliente"));
        sql(QStringLiteral("DELETE FROM P_Fisica"));
        sql(QStringLiteral("DELETE FROM Endereco"));
        sql(QStringLiteral("DELETE FROM Pessoa"));
        insere("Pessoa", {{"cdPessoa", comPessoa1 ? 1 : 5}, {"nmPessoa", QStringLiteral("DISTRIBUIDORA CONSUMIDOR")},
                          {"Ser", QStringLiteral("F")}, {"Existir", QStringLiteral("J")}, {"dsAtivo", QStringLiteral("S")}});
        iniciaPrograma();
        EXPECT_EQ(texto(QStringLiteral("SELECT nmPessoa || '|' || Ser || Existir FROM Pessoa WHERE cdPessoa = :c"),
                        {{"c", comPessoa1 ? 1 : 5}}),
                  QStringLiteral("DISTRIBUIDORA CONSUMIDOR|FJ"));
        EXPECT_FALSE(um(QStringLiteral("SELECT cdPessoa FROM Pessoa WHERE nmPessoa <> 'DISTRIBUIDORA CONSUMIDOR'")).isValid());
        for (const char* tabela : {"Cliente", "P_Fisica", "Endereco"})
            EXPECT_FALSE(um(QStringLiteral("SELECT cdPessoa FROM %1").arg(QString::fromLatin1(tabela))).isValid()) << tabela;
    }
}

} // namespace
