// A new database as a store manager meets it: the published code tables are there from the start
// (and applying the schema again adds nothing and keeps the store's changes), and with only the
// registries the menu offers filled in, an NCM and a product are saved through their screens, the
// price keeping its cents.
#include "TesteCdProduto.h"
#include "products/classificacoes/CdClassificacao.h"
#include "platform/db/Esquema.h"
#include "frame/session/Configuracao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace zv::teste;
using zv::cadprodutos::TFrmCdClassificacao;

namespace {

class BancoNovo : public TesteCdProduto {
protected:
    void SetUp() override
    {
        TesteCdProduto::SetUp();
        // The login copies the new database's settings, as the program does.
        EstadoLogin().copiaConfiguracao(LeConfiguracao(db()));
    }

    // What the store registers first through its own menu items: a supplier, a maker, a group
    // with a subgroup and the unit "UN".
    void cadastrosDoMenu()
    {
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (100, 'DISTRIBUIDORA SOL', 'F', 'S'), "
                           "(200, 'FABRICA LUA', 'F', 'S')"));
        sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (100, 'N'), (200, 'S')"));
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, dsUF, dsCidade) VALUES (100, 'SE', 'ARACAJU'), (200, 'SP', 'SANTOS')"));
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'MERCEARIA')"));
        sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (10, 'CAFES', 1)"));
        sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade) VALUES ('UN', 'Unidade')"));
    }

    int linhas(const char* tabela) { return um(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(); }

    // The CFOP codes, in order, of the rows the condition picks.
    QStringList codigosCfop(const QString& condicao, zv::db::Parametros p = {})
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT cdCFOP FROM CFOP WHERE ") + condicao + QStringLiteral(" ORDER BY cdCFOP"));
        q.executa(p);
        QStringList r;
        while (q.proxima())
            r << q.valor(0).toString();
        return r;
    }
};

TEST_F(BancoNovo, TabelasPublicadasJaVemNoBancoEReaplicarNaoMudaNada)
{
    const struct {
        const char* tabela;
        int linhas;
        const char* consulta; // one row that must be there, as stored
        const char* esperado;
    } casos[] = {
        {"CodigoST", 9 * 15 + 9 * 10, "SELECT dsDescricao FROM CodigoST WHERE dsSituacaoTributaria = '060'",
         "ICMS cobrado anteriormente por substituição tributária (origem 0: Nacional, exceto as indicadas nos códigos 3, 4, 5 e 8)"},
        {"CodigoST", 9 * 15 + 9 * 10, "SELECT dsDescricao FROM CodigoST WHERE dsSituacaoTributaria = '0102'",
         "Tributada pelo Simples Nacional sem permissão de crédito (origem 0: Nacional, exceto as indicadas nos códigos 3, 4, 5 e 8)"},
        {"CodigoStIPI", 14, "SELECT dsDescricao FROM CodigoStIPI WHERE dsStIPI = '50'", "Saída tributada"},
        {"TB_PIS", 33, "SELECT dsPis FROM TB_PIS WHERE cdPis = 1", "01 - Operação Tributável com Alíquota Básica"},
        {"TB_COFINS", 33, "SELECT dsCofins FROM TB_COFINS WHERE cdCofins = 49", "49 - Outras Operações de Saída"},
        {"Aliquotas", 3, "SELECT dsFlag FROM Aliquotas WHERE dsCodTributacao = 'FF' AND vlValor = 0", "C"},
        {"Estado", 28, "SELECT nmEstado || '|' || CAST(cdIBGE AS VARCHAR(4)) FROM Estado WHERE dsUf = 'SE'", "SERGIPE|28"},
        {"CFOP", 597, "SELECT dsCFOP || '|' || dsCFOP_Sai_na_Nota FROM CFOP WHERE cdCFOP = '5102' AND cdSubCFOP = ''",
         "VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS|VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS"},
        {"CFOP", 597, "SELECT dsCFOP_Sai_na_Nota FROM CFOP WHERE cdCFOP = '5405'", "VENDA DE MERCADORIA COM ST (SUBSTITUÍDO)"},
    };
    const auto confere = [&](const char* quando) {
        for (const auto& c : casos) {
            EXPECT_EQ(linhas(c.tabela), c.linhas) << c.tabela << ' ' << quando;
            EXPECT_EQ(um(QString::fromUtf8(c.consulta)).toString(), QString::fromUtf8(c.esperado)) << c.consulta << ' ' << quando;
        }
    };
    confere("novo");
    // Every description fits its column, every CFOP nature too.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM CFOP WHERE LENGTH(dsCFOP) > 120 OR LENGTH(dsCFOP_Sai_na_Nota) > 60 "
                                "OR dsCFOP_Sai_na_Nota = '' OR dsCFOP <> UPPER(dsCFOP)")).toInt(), 0);
    EXPECT_EQ(codigosCfop(QStringLiteral("dsCFOP_Sai_na_Nota IS NULL OR dsCFOP_Sai_na_Nota <> UPPER(dsCFOP_Sai_na_Nota) "
                                         "OR LENGTH(cdCFOP) <> 4 OR cdSubCFOP <> '' "
                                         "OR SUBSTR(cdCFOP, 1, 1) NOT IN ('1', '2', '3', '5', '6', '7') "
                                         "OR SUBSTR(cdCFOP, 3, 2) IN ('00', '50')")),
              QStringList()) << "only the codes themselves, never a group heading";
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Estado WHERE cdIBGE IS NULL")).toInt(), 0);

    // The store's own changes and rows survive the next start; a deleted row comes back.
    sql(QStringLiteral("UPDATE CodigoST SET dsLei = 'RICMS art. 1', dsDescricao = 'Minha descrição' WHERE dsSituacaoTributaria = '000'"));
    sql(QStringLiteral("UPDATE Estado SET nrIcms = 19 WHERE dsUf = 'SE'"));
    sql(QStringLiteral("UPDATE Estado SET cdIBGE = NULL WHERE dsUf = 'SP'"));
    sql(QStringLiteral("DELETE FROM CFOP WHERE cdCFOP = '5102'"));
    sql(QStringLiteral("UPDATE CFOP SET dsCFOP_Sai_na_Nota = 'VENDA ST' WHERE cdCFOP = '5405'"));
    zv::db::aplicaEsquema(db());
    EXPECT_EQ(um(QStringLiteral("SELECT dsDescricao || '|' || dsLei FROM CodigoST WHERE dsSituacaoTributaria = '000'")).toString(),
              QStringLiteral("Minha descrição|RICMS art. 1"));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrIcms FROM Estado WHERE dsUf = 'SE'")).toDouble(), 19.0);
    EXPECT_EQ(um(QStringLiteral("SELECT cdIBGE FROM Estado WHERE dsUf = 'SP'")).toInt(), 35) << "a missing code is filled";
    EXPECT_EQ(um(QStringLiteral("SELECT dsCFOP_Sai_na_Nota FROM CFOP WHERE cdCFOP = '5405'")).toString(), QStringLiteral("VENDA ST"));
    sql(QStringLiteral("UPDATE CFOP SET dsCFOP_Sai_na_Nota = 'VENDA DE MERCADORIA COM ST (SUBSTITUÍDO)' WHERE cdCFOP = '5405'"));
    sql(QStringLiteral("UPDATE CodigoST SET dsLei = NULL, dsDescricao = 'Tributada integralmente (origem 0: Nacional, exceto as "
                       "indicadas nos códigos 3, 4, 5 e 8)' WHERE dsSituacaoTributaria = '000'"));
    confere("reaplicado");
}

// The whole national CFOP table comes with a new database: entries and exits of every group, each with
// the stock flag and the service mark of its kind of operation (a service or an energy supply moving
// the stock would count goods that never came or left).
TEST_F(BancoNovo, TabelaCfopCompletaComEstoqueEServicos)
{
    const struct {
        const char* cfop;
        const char* esperado; // FL_AlterarEstoque as read ("1" when NULL) | dsStatus ("-" when NULL)
    } codigos[] = {
        {"1102", "1|-"}, {"1126", "1|-"}, {"1203", "1|-"}, {"1253", "0|-"}, {"1353", "0|S"}, {"1360", "0|S"},
        {"1415", "1|-"}, {"1454", "0|-"}, {"1604", "0|-"}, {"1653", "1|-"}, {"1907", "0|-"}, {"1934", "0|-"},
        {"2102", "1|-"}, {"2933", "0|S"}, {"3127", "1|-"}, {"3930", "1|-"}, {"5102", "1|-"}, {"5113", "0|-"},
        {"5117", "1|-"}, {"5258", "0|-"}, {"5303", "0|S"}, {"5357", "0|S"}, {"5405", "1|-"}, {"5415", "1|-"},
        {"5505", "1|-"}, {"5602", "0|-"}, {"5656", "1|-"}, {"5665", "0|-"}, {"5922", "0|-"}, {"5927", "1|-"},
        {"5929", "0|-"}, {"5934", "0|-"}, {"6108", "1|-"}, {"6360", "0|S"}, {"6667", "1|-"}, {"7101", "1|-"},
        {"7358", "0|S"}, {"7501", "1|-"}, {"7667", "1|-"}, {"7949", "1|-"},
    };
    for (const auto& c : codigos)
        EXPECT_EQ(um(QStringLiteral("SELECT CAST(COALESCE(FL_AlterarEstoque, 1) AS VARCHAR(1)) || '|' || COALESCE(dsStatus, '-') "
                                    "FROM CFOP WHERE cdCFOP = :c AND cdSubCFOP = ''"),
                     {{"c", QString::fromLatin1(c.cfop)}})
                      .toString(),
                  QString::fromLatin1(c.esperado))
            << c.cfop;

    // Each kind of operation keeps one rule over the whole table.
    const struct {
        const char* descricao; // LIKE pattern on dsCFOP
        int estoque;
        const char* status; // nullptr: not a service by itself
    } regras[] = {
        {"AQUISIÇÃO DE SERVIÇO%", 0, "S"},
        {"PRESTAÇÃO DE SERVIÇO%", 0, "S"},
        {"ANULAÇÃO DE VALOR RELATIVO %SERVIÇO%", 0, "S"},
        {"%ENERGIA ELÉTRICA%", 0, nullptr},
        {"%SIMBÓLIC%", 0, nullptr},
        {"%SIMPLES FATURAMENTO%", 0, nullptr},
        {"%DE ICMS%", 0, nullptr},
    };
    for (const auto& r : regras) {
        EXPECT_FALSE(codigosCfop(QStringLiteral("dsCFOP LIKE :d"), {{"d", QString::fromUtf8(r.descricao)}}).isEmpty()) << r.descricao;
        EXPECT_EQ(codigosCfop(QStringLiteral("dsCFOP LIKE :d AND COALESCE(FL_AlterarEstoque, 1) <> :e"),
                              {{"d", QString::fromUtf8(r.descricao)}, {"e", r.estoque}}),
                  QStringList())
            << r.descricao;
        if (r.status) {
            EXPECT_EQ(codigosCfop(QStringLiteral("dsCFOP LIKE :d AND COALESCE(dsStatus, '') <> :s"),
                                  {{"d", QString::fromUtf8(r.descricao)}, {"s", QString::fromLatin1(r.status)}}),
                      QStringList())
                << r.descricao;
        }
    }

    // Every group of entries and exits is filled, the late additions included.
    for (const char* grupo : {"11", "12", "13", "14", "15", "16", "19", "21", "22", "23", "24", "25", "26", "29", "31", "32",
                              "33", "35", "36", "39", "51", "52", "53", "54", "55", "56", "59", "61", "62", "63", "64", "65",
                              "66", "69", "71", "72", "73", "75", "76", "79"})
        EXPECT_FALSE(codigosCfop(QStringLiteral("cdCFOP LIKE :g"), {{"g", QString::fromLatin1(grupo) + u'%'}}).isEmpty()) << grupo;
}

// The check: on a new database an NCM and then a product are saved through their screens;
// the product's price 7,25 is stored as 7,25 (two price decimals from the start).
TEST_F(BancoNovo, NcmEProdutoSalvamEOPrecoGuardaOsCentavos)
{
    EXPECT_EQ(EstadoLogin().CasasPreco, 2);
    cadastrosDoMenu();

    permite(112, QStringLiteral("VNAE"));
    auto* ncm = abrePeloMenu<TFrmCdClassificacao>(QStringLiteral("miClassificacao"));
    ASSERT_NE(ncm, nullptr);
    EXPECT_GT(ncm->CbxPis->count(), 0) << "the PIS situations come with the database";
    ncm->PgCtrolMdCadastro->setCurrentWidget(ncm->TBSheetMdCadastroDados);
    processa();
    clica(ncm->BtnMdNovo);
    digita(ncm->EdtCodigo, QStringLiteral("09012100"));
    digita(ncm->EdtDescricao, QStringLiteral("CAFÉ TORRADO"));
    ncm->EdtPIS->clear();
    digita(ncm->EdtPIS, QStringLiteral("1,65"));
    ncm->EdtCOFINS->clear();
    digita(ncm->EdtCOFINS, QStringLiteral("7,6"));
    ncm->EdtCodReceita->setFocus();
    processa();
    escolhe(ncm->CbxPis, QStringLiteral("01 - Operação Tributável com Alíquota Básica"));
    foto(ncm, QStringLiteral("banco-novo-ncm.png"));
    clica(ncm->BtnMdSalvar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    const int cdNcm = um(QStringLiteral("SELECT cdCodigo FROM ClFiscal WHERE cdClassificacao = '09012100'")).toInt();
    ASSERT_GT(cdNcm, 0);
    EXPECT_EQ(um(QStringLiteral("SELECT dsCOFINS FROM ClFiscal WHERE cdCodigo = :c"), {{"c", cdNcm}}).toString(),
              QStringLiteral("01 - Operação Tributável com Alíquota Básica"));
    ncm->fecha();
    processa();

    mensagens().limpa();
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(mensagens().textos().filter(QStringLiteral("código tributário")).isEmpty()) << mensagens().textos().join(u'\n').toStdString();
    EXPECT_GT(t->CbxTributacao->count(), 0);
    EXPECT_GT(t->CbxST->count(), 0);
    mensagens().limpa();
    mensagens().responde({false, false, false});
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    processa();
    EXPECT_TRUE(t->BtnMdNovo->isEnabled());
    clica(t->BtnMdNovo);
    processa();
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    t->EdtDescricao->setText(QStringLiteral("CAFÉ SERGIPANO 500G"));
    t->EdtNotaFiscal->setText(QStringLiteral("CAFE SERGIPANO 500G"));
    t->EdtUnd->setCurrentText(QStringLiteral("UN"));
    for (auto [c, v] : {std::pair{t->CbxCdFornecedor, "100"}, std::pair{t->EdtCdFabricante, "200"},
                        std::pair{t->EdtCdGrupo, "1"}, std::pair{t->EdtcdSubGrupo, "10"},
                        std::pair{t->EdtValCompra, "4,10"}, std::pair{t->EdtValor, "7,25"}, std::pair{t->EdtVlatacado, "6,90"}})
        c->setText(QString::fromLatin1(v));
    t->edtcdclass->setText(QString::number(cdNcm));
    escolhe(t->CbxTributacao, QStringLiteral("FF"));
    escolhe(t->CbxST, QStringLiteral("060"));
    for (int vez = 0; vez < 3 && t->Status == TFrmMdCadastro::Novo; ++vez) {
        clica(t->BtnMdSalvar);
        processa();
    }
    foto(t, QStringLiteral("banco-novo-produto.png"));
    EXPECT_NE(t->Status, TFrmMdCadastro::Novo) << mensagens().textos().join(u'\n').toStdString();
    zv::db::Consulta q(db(), QStringLiteral("SELECT vlPreco, vlAtacado, dsCodTributacao, dsSituacaoTributaria, cdClassificacaoFiscal "
                                            "FROM Produto WHERE nmProduto = 'CAFÉ SERGIPANO 500G'"));
    q.executa();
    ASSERT_TRUE(q.proxima()) << mensagens().textos().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(q.valor(0).toDouble(), 7.25);
    EXPECT_DOUBLE_EQ(q.valor(1).toDouble(), 6.90);
    EXPECT_EQ(q.valor(2).toString(), QStringLiteral("FF"));
    EXPECT_EQ(q.valor(3).toString(), QStringLiteral("060"));
    EXPECT_EQ(q.valor(4).toInt(), cdNcm);
}

} // namespace
