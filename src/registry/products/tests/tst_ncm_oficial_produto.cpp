// A new store's first product for resale, on a database as the program's start leaves it (the
// official NCM list, the CEST codes and the banks shipped with the schema, no fiscal classification
// of the store's own yet): the NCM typed on the product screen comes from the official list and is
// registered as the store's classification on the spot; a code the list does not hold is refused.
// The classification registry checks a typed code against the same list, and loads a newer list.
#include "TesteCdProduto.h"
#include "products/classificacoes/CdClassificacao.h"
#include "platform/db/Esquema.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace zv::teste;

namespace {

class NcmOficialProduto : public TesteCdProduto {
protected:
    void SetUp() override
    {
        TesteCdProduto::SetUp();
        cadastrosBasicos();
        // The program's start on this database: the shipped lists come in.
        zv::db::aplicaEsquema(db());
        sql(QStringLiteral("DELETE FROM ClFiscal"));
    }
    static void escolhe(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
    }
    // New on the product screen, the fields typed as a clerk types them, the NCM last on the tax page.
    void novoComNcm(TFrmCdProduto* t, const QString& ncm)
    {
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
        processa();
        clica(t->BtnMdNovo);
        ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
        for (const auto& [campo, texto] : {std::pair{t->EdtDescricao, "CAFE TORRADO 500G"}, std::pair{t->EdtNotaFiscal, "CAFE TORRADO 500G"},
                                          std::pair{t->CbxCdFornecedor, "100"}, std::pair{t->EdtCdFabricante, "200"},
                                          std::pair{t->EdtCdGrupo, "1"}, std::pair{t->EdtcdSubGrupo, "10"},
                                          std::pair{t->EdtValCompra, "11,00"}, std::pair{t->EdtValor, "19,90"},
                                          std::pair{t->EdtVlatacado, "18,90"}}) {
            campo->clear();
            digita(campo, QString::fromLatin1(texto));
        }
        escolhe(t->EdtUnd, QStringLiteral("UN"));
        escolhe(t->CbxTributacao, QStringLiteral("T1"));
        escolhe(t->CbxST, QStringLiteral("000"));
        acha<QTabWidget>(t, QStringLiteral("PgCtrolDadosProdutos"))->setCurrentWidget(acha<QWidget>(t, QStringLiteral("TabSheetInfoTributaria")));
        processa();
        t->EdtMercosul->setFocus(Qt::TabFocusReason);
        digita(t->EdtMercosul, ncm);
        tecla(t->EdtMercosul, Qt::Key_Tab);
        processa();
    }
};

} // namespace

// "09012100" is in the official list and not yet a classification of the store: asked, it becomes
// one under the list's description, and the product for resale is saved with it.
TEST_F(NcmOficialProduto, ProdutoParaRevendaComNcmDaTabelaOficial)
{
    ASSERT_EQ(um(QStringLiteral("SELECT dsNcm FROM NcmOficial WHERE cdNcm = '09012100'")).toString(), QStringLiteral("-- Não descafeinado"));
    permite(112, QStringLiteral("VN"));
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    mensagens().responde({true}); // register the NCM of the official list
    novoComNcm(t, QStringLiteral("09012100"));
    EXPECT_TRUE(mensagens().contem(
        QStringLiteral("NCM não cadastrado! Deseja cadastrá-lo com a descrição da tabela oficial de NCM (\"-- Não descafeinado\")?")))
        << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t->EdtMercosul->text(), QStringLiteral("09012100"));
    EXPECT_FALSE(t->edtcdclass->text().isEmpty());
    foto(t, QStringLiteral("produto-ncm-oficial.png"));

    mensagens().limpa();
    mensagens().responde({false}); // no similar product next
    clica(t->BtnMdSalvar);
    processa();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Inclusão ok!\rDeseja cadastrar outro produto semelhante a este?")))
        << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(um(QStringLiteral("SELECT C.cdClassificacao || ' ' || C.dsClassificacao || ' ' || P.dsMercosul FROM Produto P "
                                "JOIN ClFiscal C ON C.cdCodigo = P.cdClassificacaoFiscal WHERE P.nmProduto = 'CAFE TORRADO 500G'"))
                  .toString(),
              QStringLiteral("09012100 -- Não descafeinado 09012100"));
}

// A code the official list does not hold in force is refused with its own message, whether the store
// has it as a classification or not; without the right to include classifications an NCM of the list
// that the store lacks is refused as not registered.
TEST_F(NcmOficialProduto, NcmForaDaTabelaOuSemDireitoRecusado)
{
    sql(QStringLiteral("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao) VALUES (7, '99999999', 'ANTIGO')"));
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    const struct {
        const char* ncm;
        const char* mensagem;
    } casos[] = {
        {"12345678", "O NCM 12345678 não consta na tabela oficial de NCM em vigor!"},
        {"99999999", "O NCM 99999999 não consta na tabela oficial de NCM em vigor!"},
        {"09012100", "NCM não cadastrado! Pressione * para consultar a tabela de NCM."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ncm);
        mensagens().limpa();
        novoComNcm(t, QString::fromLatin1(c.ncm));
        EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(t->edtcdclass->text().isEmpty());
        clica(t->BtnMdCancelar);
        processa();
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ClFiscal")).toInt(), 1);
}

// The classification registry refuses a new NCM out of the official list and takes one in it; a newer
// official list loaded from the registry adds its codes, rewrites their descriptions and closes the
// codes it no longer lists, which the shipped list applied at the next start does not bring back.
TEST_F(NcmOficialProduto, CadastroDeClassificacaoConfereEImportaTabela)
{
    // The simplified regime takes the classification without its PIS and COFINS situations.
    EstadoLogin().tpEmpresa = QStringLiteral("S");
    permite(112, QStringLiteral("VNAE"));
    auto* t = abrePeloMenu<zv::cadprodutos::TFrmCdClassificacao>(QStringLiteral("miClassificacao"));
    ASSERT_NE(t, nullptr);
    for (const auto& [ncm, aceito] : {std::pair{"12345678", false}, std::pair{"09012100", true}}) {
        SCOPED_TRACE(ncm);
        mensagens().limpa();
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
        processa();
        clica(t->BtnMdNovo);
        digita(t->EdtCodigo, QString::fromLatin1(ncm));
        digita(t->EdtDescricao, QStringLiteral("CAFE"));
        clica(t->BtnMdSalvar);
        processa();
        if (aceito) {
            EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
        } else {
            EXPECT_EQ(mensagens().ultimo(), QStringLiteral("O NCM 12345678 não consta na tabela oficial de NCM em vigor!"));
            clica(t->BtnMdCancelar);
        }
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ClFiscal")).toInt(), 1);

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Tabela_NCM_Vigente.json"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"Data_Ultima_Atualizacao_NCM": "Vigente em 16/03/2026", "Nomenclaturas": [
        {"Codigo": "09", "Descricao": "Café, chá, mate e especiarias.", "Data_Inicio": "01/04/2022", "Data_Fim": "31/12/9999"},
        {"Codigo": "0901.21.00", "Descricao": "-- Não descafeinado, torrado", "Data_Inicio": "01/04/2022", "Data_Fim": "31/12/9999"},
        {"Codigo": "9999.00.01", "Descricao": "Código novo", "Data_Inicio": "01/01/2026", "Data_Fim": "31/12/9999"}]})");
    f.close();
    t->escolheTabelaNcm = [&] { return arquivo; };
    mensagens().limpa();
    clica(t->BtnImportaNcm);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Tabela oficial de NCM importada: 2 códigos."));
    const auto vigentes = [this] {
        return um(QStringLiteral("SELECT COUNT(*) FROM NcmOficial WHERE dtFim IS NULL OR dtFim >= :hoje"), {{"hoje", QDate(2026, 3, 16)}}).toInt();
    };
    EXPECT_EQ(vigentes(), 2);
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
    foto(t, QStringLiteral("classificacao-importa-ncm.png"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsNcm FROM NcmOficial WHERE cdNcm = '09012100'")).toString(),
              QStringLiteral("-- Não descafeinado, torrado"));
    zv::db::aplicaEsquema(db());
    EXPECT_EQ(vigentes(), 2) << "the shipped list does not bring back a code the newer list closed";
}
