// Saving a product: the checks and corrections that run before the writes, driven through the
// product screen opened from its menu item.
#include "TesteCdProduto.h"
#include "products/tela/ListaCadastroProdutos.h"
#include "products/tela/RegistroProduto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>

using namespace zv::teste;

namespace {

const QString Obrigatorios = QStringLiteral("Você não preencheu os campos obrigatórios!");
// The same warning naming the field by its caption.
QString obrigatorio(const char* rotulo) { return Obrigatorios + QStringLiteral("\nPreencha o campo \"%1\".").arg(QString::fromUtf8(rotulo)); }
const QString TravaCodigoBarras = QStringLiteral(
    "Não é possível alterar o código de barras deste produto, porque ele já está na EFD (SPED) deste mês.\r\nDica: "
    "Cadastre um produto com o novo código de barras, observando o estoque, ou aguarde a virada do mês.");
const QString BalancaComDois = QStringLiteral(
    "O código de barras com 7 caracteres no caso de código de balança, tem que começar com o número 2 (dois)!");
const QString CodigoCurto = QStringLiteral("O código de barras somente será salvo se conter mais que 6 caracteres!");
const QString SemNcm = QStringLiteral("É obrigatório o campo NCM para os produtos definidos como: Mercadoria para Revenda");
const QString IcmsComCst = QStringLiteral("Não é possível salvar um produto com a alíquota de ICMS maior que zero com este "
                                          "CST de ICMS");
const QString EntradaNoMeio = QStringLiteral("Esse produto sofreu alterações devido há uma entrada, suas mudanças irão ser "
                                             "descartadas. Verifique o que mudou antes de salvar os dados.");

class CdProdutoSalvar : public TesteCdProduto {
protected:
    // Products 12 and 13 that save as they stand (supplier 100, maker 200, group 1, subgroup 10,
    // NCM 1, rate "T1" at 18 %, CST 000); the CSTs 020 and 500 (origin 5) and the CSOSN 5102; a
    // zero rate "Z0".
    void catalogo()
    {
        cadastrosBasicos();
        sql(QStringLiteral("INSERT INTO CodigoST (dsSituacaoTributaria, dsDescricao) VALUES ('020', 'Com redução de base'), "
                           "('500', 'Importada, tributada integralmente'), ('5102', 'Importada, Simples sem crédito')"));
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, vlAliqFCP, nrReducao, "
                           "vlAliquotaReduzida) VALUES ('Z0', 'C', 0, 0, 0, 0)"));
        const auto pronto = [](const char* barras, const char* refFabrica, const char* refInterna) {
            return aVenda({{QStringLiteral("dsProdutoNota"), QStringLiteral("DESCRICAO FISCAL")},
                           {QStringLiteral("cdFabricante"), QString::fromLatin1(barras)},
                           {QStringLiteral("dsReferencia"), QString::fromLatin1(refFabrica)},
                           {QStringLiteral("cdCodigoDic"), QString::fromLatin1(refInterna)},
                           {QStringLiteral("vlCompra"), 5.0}});
        };
        produto({12, QStringLiteral("PARAFUSO 3MM"), pronto("7891234567895", "PX-3", "INT-12")});
        produto({13, QStringLiteral("PORCA 5MM"), pronto("7890000000017", "PR-5", "INT-13")});
    }

    // The screen with products 12 and 13 listed.
    TFrmCdProduto* abre()
    {
        catalogo();
        TFrmCdProduto* t = abreProdutos();
        if (!t)
            return nullptr;
        listaJa(t, QStringLiteral("1"));
        return t;
    }

    // The product shown and opened for a change on an inner page.
    void altera(TFrmCdProduto* t, int codigo, int pagina = TFrmCdProduto::Geral)
    {
        mostra(t, codigo);
        clica(t->BtnMdAlterar);
        t->PgCtrolDadosProdutos->setCurrentIndex(pagina);
        processa();
        mensagens().limpa();
    }

    void salva(TFrmCdProduto* t)
    {
        clica(t->BtnMdSalvar);
        processa();
    }
    // A change still open after a case is cancelled, so the next case starts browsing.
    void cancelaAlteracao(TFrmCdProduto* t)
    {
        if (t->Status == TFrmMdCadastro::Alterar) {
            clica(t->BtnMdCancelar);
            processa();
        }
    }

    QString linha(int codigo) { return zv::cadprodutos::snapshotXml(db(), codigo); }
    int produtos() { return um(QStringLiteral("SELECT COUNT(*) FROM Produto")).toInt(); }
};

// Every stop of the chain on a product being changed: its message, the page and the control the
// user is taken to, the state kept and the row untouched.
TEST_F(CdProdutoSalvar, ParadasDaCadeia)
{
    using Tela = TFrmCdProduto;
    struct Caso {
        const char* nome;
        std::function<void(Tela*)> prepara;
        QString mensagem;
        int pagina;                            // the inner page shown after the stop
        std::function<QWidget*(Tela*)> foco;   // the control focused (none: not checked)
        int inicio = Tela::ComposicaoPreco;    // the page the save starts from
        bool resposta = false;                 // the answer to a question
    };
    const auto campo = [](QLineEdit* Tela::*c) { return [c](Tela* t) -> QWidget* { return t->*c; }; };
    const auto limpa = [](QLineEdit* Tela::*c) { return [c](Tela* t) { (t->*c)->clear(); }; };
    const auto escreve = [](QLineEdit* Tela::*c, const char* texto) {
        return [c, texto](Tela* t) { (t->*c)->setText(QString::fromUtf8(texto)); };
    };
    const auto cst = [](const char* codigo) { return [codigo](Tela* t) { escolhe(t->CbxST, QString::fromLatin1(codigo)); }; };
    const std::vector<Caso> casos = {
        {"descrição vazia", limpa(&Tela::EdtDescricao), obrigatorio("Descrição"), Tela::Geral, campo(&Tela::EdtDescricao)},
        {"fornecedor vazio", limpa(&Tela::CbxCdFornecedor), obrigatorio("Fornecedor"), Tela::Geral, campo(&Tela::CbxCdFornecedor)},
        {"subgrupo vazio", limpa(&Tela::EdtcdSubGrupo), obrigatorio("Sub-Grupo"), Tela::Geral, campo(&Tela::EdtcdSubGrupo)},
        {"sem código da alíquota", [](Tela* t) { t->CbxTributacao->setCurrentIndex(-1); }, obrigatorio("Cód Alíquota"),
         Tela::InfoTributaria, [](Tela* t) -> QWidget* { return t->CbxTributacao; }},
        {"sem CST", [](Tela* t) { t->CbxST->setCurrentIndex(-1); }, obrigatorio("CST ICMS"), Tela::InfoTributaria,
         [](Tela* t) -> QWidget* { return t->CbxST; }},
        {"CST 060 com alíquota 18", cst("060"), IcmsComCst, Tela::ComposicaoPreco, nullptr},
        {"CST 020 sem redução", cst("020"),
         QStringLiteral("Não é possível salvar um produto sem redução de ICMS com este CST de ICMS"), Tela::ComposicaoPreco,
         nullptr},
        {"origem 5 sem FCI",
         [](Tela* t) {
             escolhe(t->CbxST, QStringLiteral("500"));
             t->edtCdControleFCI->clear();
         },
         QStringLiteral("É obrigatório o preenchimento do Código FCI para esse CST do ICMS."), Tela::InfoTributaria,
         campo(&Tela::edtCdControleFCI)},
        {"referência interna de outro, Não", escreve(&Tela::EdtCodigoDic, "int-13"),
         QStringLiteral("Esta referência de interna já está cadastrada com o produto --> PORCA 5MM\r \rDeseja salvar "
                        "mesmo assim?"),
         Tela::Geral, campo(&Tela::EdtCodigoDic)},
        {"prejuízo", escreve(&Tela::EdtValor, "1,00"),
         QStringLiteral("Não é possível salvar um produto com lucro negativo... Ou seja com prejuízo!"),
         Tela::ComposicaoPreco, campo(&Tela::EdtValor), Tela::Geral},
        {"referência de fábrica de outro, Não", escreve(&Tela::EdtReferencia, "pr-5"),
         QStringLiteral("Esta referência de fábrica já está cadastrada com o produto --> PORCA 5MM\r \rDeseja salvar "
                        "mesmo assim?"),
         Tela::Geral, campo(&Tela::EdtReferencia)},
        {"código de barras de outro", escreve(&Tela::EdtCodFabrica, "7890000000017"),
         QStringLiteral("Este código de barras já está cadastrado com o produto --> PORCA 5MM"), Tela::Geral,
         campo(&Tela::EdtCodFabrica)},
        {"mercadoria para revenda sem NCM", limpa(&Tela::edtcdclass), SemNcm, Tela::InfoTributaria, nullptr},
        {"descrição da página de tributos vazia", limpa(&Tela::Edit4), Obrigatorios, Tela::InfoTributaria, nullptr,
         Tela::Geral},
    };

    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    const QString antes = linha(12);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        altera(t, 12, c.inicio);
        c.prepara(t);
        mensagens().responde({c.resposta});
        salva(t);
        EXPECT_EQ(mensagens().ultimo(), c.mensagem);
        EXPECT_EQ(t->Status, TFrmMdCadastro::Alterar);
        EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
        EXPECT_EQ(t->PgCtrolDadosProdutos->currentIndex(), c.pagina);
        if (c.foco) {
            EXPECT_EQ(QApplication::focusWidget(), c.foco(t));
        }
        if (c.mensagem == SemNcm) {
            EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Atenção"));
            EXPECT_EQ(mensagens().registros().back().tipo, zv::Mensagens::Tipo::Aviso);
            foto(t->window(), QStringLiteral("cdproduto-salvar-sem-ncm.png"));
        }
        EXPECT_EQ(linha(12), antes) << "nothing is written";
        clica(t->BtnMdCancelar);
        processa();
    }
}

// The FCI message names the CSOSN under the Simples regime.
TEST_F(CdProdutoSalvar, FciNoSimplesFalaEmCsosn)
{
    EstadoLogin().tpEmpresa = QStringLiteral("S");
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    altera(t, 12);
    escolhe(t->CbxST, QStringLiteral("5102"));
    t->edtCdControleFCI->clear();
    salva(t);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("É obrigatório o preenchimento do Código FCI para esse CSOSN do ICMS."));
    EXPECT_EQ(t->PgCtrolDadosProdutos->currentIndex(), TFrmCdProduto::InfoTributaria);
}

// Prices that are not above zero become 0,10 and are worked through before the next checks.
TEST_F(CdProdutoSalvar, PrecosNaoPositivosViramDezCentavos)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    for (auto [nome, c, texto] : {std::tuple{"compra zero", &TFrmCdProduto::EdtValCompra, "0"},
                                  std::tuple{"compra vazia", &TFrmCdProduto::EdtValCompra, ""},
                                  std::tuple{"varejo negativo", &TFrmCdProduto::EdtValor, "-3,00"},
                                  std::tuple{"atacado zero", &TFrmCdProduto::EdtVlatacado, "0,00"}}) {
        SCOPED_TRACE(nome);
        altera(t, 12, TFrmCdProduto::ComposicaoPreco);
        (t->*c)->setText(QString::fromLatin1(texto));
        salva(t);
        EXPECT_EQ((t->*c)->text(), QStringLiteral("0,10"));
        cancelaAlteracao(t);
    }
}

// The barcode lock (campo_52): a barcode sold through the fiscal printer in the server's month
// is put back and the save goes on; a barcode of the store's own ("2…") always changes; without
// the lock, or with a sale of another month, the new barcode stays.
TEST_F(CdProdutoSalvar, TravaDoCodigoDeBarrasPeloMesDoServidor)
{
    // The workstation is a month ahead: only the server's month counts.
    zv::db::Relogio::fixaServidor(QDateTime(QDate(2026, 3, 16), QTime(10, 0)));
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 4, 2), QTime(9, 0)));
    struct Caso {
        const char* nome;
        bool trava;
        QDate venda;
        QString anterior;
        bool volta;
    };
    const QString barras = QStringLiteral("7891234567895");
    const QString loja = QStringLiteral("2000123000005");
    const std::vector<Caso> casos = {
        {"vendido no começo do mês", true, QDate(2026, 3, 1), barras, true},
        {"vendido no último dia do mês", true, QDate(2026, 3, 31), barras, true},
        {"vendido no mês anterior", true, QDate(2026, 2, 28), barras, false},
        {"vendido no mês da estação", true, QDate(2026, 4, 1), barras, false},
        {"sem a trava", false, QDate(2026, 3, 10), barras, false},
        {"código da loja", true, QDate(2026, 3, 10), loja, false},
    };
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EstadoLogin().geraSpedFiscal = c.trava;
        sql(QStringLiteral("DELETE FROM reducaoz_r5"));
        sql(QStringLiteral("INSERT INTO reducaoz_r5 (dtmovimento, dscodigoproduto) VALUES (:d, :c)"),
            {{"d", c.venda}, {"c", c.anterior}});
        sql(QStringLiteral("UPDATE Produto SET cdFabricante = :c WHERE cdProduto = 12"), {{"c", c.anterior}});
        t->AtualizaQryConsulta();
        altera(t, 12);
        ASSERT_EQ(t->EdtCodFabrica->text(), c.anterior);
        t->EdtCodFabrica->setText(QStringLiteral("7899999999999"));
        salva(t);
        EXPECT_EQ(t->EdtCodFabrica->text(), c.volta ? c.anterior : QStringLiteral("7899999999999"));
        EXPECT_EQ(mensagens().contem(TravaCodigoBarras), c.volta) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        cancelaAlteracao(t);
    }
}

// Barcode length rules: a 7-character code is a scale code and must begin with 2; 1 to 6
// characters are dropped; the save goes on in every case.
TEST_F(CdProdutoSalvar, TamanhoDoCodigoDeBarras)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    for (auto [digitado, fica, aviso] : {std::tuple{"1234567", "", BalancaComDois},
                                         std::tuple{"2123456", "2123456", QString()},
                                         std::tuple{"12345", "", CodigoCurto},
                                         std::tuple{"7", "", CodigoCurto}}) {
        SCOPED_TRACE(digitado);
        altera(t, 12);
        t->EdtCodFabrica->setText(QString::fromLatin1(digitado));
        salva(t);
        EXPECT_EQ(t->EdtCodFabrica->text(), QString::fromLatin1(fica));
        EXPECT_EQ(mensagens().contem(BalancaComDois), aviso == BalancaComDois);
        EXPECT_EQ(mensagens().contem(CodigoCurto), aviso == CodigoCurto);
        cancelaAlteracao(t);
    }
}

// Empty MVA edits are saved as 0,00.
TEST_F(CdProdutoSalvar, MvaVaziaViraZero)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    altera(t, 12, TFrmCdProduto::InfoTributaria);
    t->EdtMVAST->clear();
    t->EdtMVASTRET->setText(QStringLiteral("  "));
    salva(t);
    EXPECT_EQ(t->EdtMVAST->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->EdtMVASTRET->text(), QStringLiteral("0,00"));
}

// The scale label's days of validity: a text that is no whole number of days, 0 or more, stops the
// save naming the field, with the stored days kept; a whole number is saved.
TEST_F(CdProdutoSalvar, DiasDeValidadeInvalidosNaoSalvam)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    sql(QStringLiteral("UPDATE Produto SET nrDiasValidade = 30 WHERE cdProduto = 12"));
    for (const char* digitado : {"1,5", "12*", "-30"}) {
        SCOPED_TRACE(digitado);
        altera(t, 12, TFrmCdProduto::Especificacao);
        t->edtDiasValidade->setText(QString::fromLatin1(digitado));
        salva(t);
        EXPECT_EQ(mensagens().textos(),
                  QStringList{QStringLiteral("\"%1\" não é um número de dias válido no campo \"Dias de validade\". "
                                             "Digite um número inteiro de dias, 0 ou mais.")
                                  .arg(QString::fromLatin1(digitado))});
        EXPECT_EQ(t->Status, TFrmMdCadastro::Alterar);
        EXPECT_EQ(QApplication::focusWidget(), t->edtDiasValidade);
        EXPECT_EQ(um(QStringLiteral("SELECT nrDiasValidade FROM Produto WHERE cdProduto = 12")).toInt(), 30);
        cancelaAlteracao(t);
    }
    altera(t, 12, TFrmCdProduto::Especificacao);
    t->edtDiasValidade->setText(QStringLiteral("45"));
    salva(t);
    EXPECT_EQ(um(QStringLiteral("SELECT nrDiasValidade FROM Produto WHERE cdProduto = 12")).toInt(), 45);
}

// Checks that only concern some products let the others through to the write: the rate with an
// exempting CST when the rate is zero, the reduced CST for a service, the NCM for an inactive
// product or another item type; a question answered Yes goes on.
TEST_F(CdProdutoSalvar, PassagensDaCadeiaChegamAGravacao)
{
    using Tela = TFrmCdProduto;
    struct Caso {
        const char* nome;
        std::function<void(Tela*)> prepara;
        QString naoMostra;
    };
    const std::vector<Caso> casos = {
        {"CST 060 com alíquota zero",
         [](Tela* t) {
             escolhe(t->CbxTributacao, QStringLiteral("Z0"));
             escolhe(t->CbxST, QStringLiteral("060"));
         },
         IcmsComCst},
        {"serviço com CST 020",
         [](Tela* t) {
             escolhe(t->CbxTributacao, QStringLiteral("S1"));
             escolhe(t->CbxST, QStringLiteral("020"));
         },
         QStringLiteral("Não é possível salvar um produto sem redução de ICMS com este CST de ICMS")},
        {"inativo sem NCM",
         [](Tela* t) {
             t->CkbAtivosD->setChecked(false);
             t->edtcdclass->clear();
         },
         SemNcm},
        {"matéria-prima sem NCM",
         [](Tela* t) {
             t->CBxTpItem->setCurrentIndex(1);
             t->edtcdclass->clear();
         },
         SemNcm},
        {"referências de outro, Sim",
         [](Tela* t) {
             t->EdtCodigoDic->setText(QStringLiteral("INT-13"));
             t->EdtReferencia->setText(QStringLiteral("PR-5"));
         },
         QString()},
    };
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from the active goods product of type 00 with its NCM.
        sql(QStringLiteral("UPDATE Produto SET dsCodTributacao = 'T1', dsSituacaoTributaria = '000', dsAtivo = 'S', "
                           "dsTIPO_ITEM = '00', cdClassificacaoFiscal = 1 WHERE cdProduto = 12"));
        t->AtualizaQryConsulta();
        altera(t, 12);
        c.prepara(t);
        mensagens().responde({true, true});
        salva(t);
        if (!c.naoMostra.isEmpty()) {
            EXPECT_FALSE(mensagens().contem(c.naoMostra));
        }
        EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        if (t->Status != TFrmMdCadastro::Padrao) {
            clica(t->BtnMdCancelar);
            processa();
        }
    }
    EXPECT_EQ(um(QStringLiteral("SELECT dsReferencia FROM Produto WHERE cdProduto = 12")).toString(), QStringLiteral("PR-5"));
}

// A goods receipt recorded by the server after the product was loaded refuses the change and
// shows the stored product again; the workstation's clock, far ahead, plays no part.
TEST_F(CdProdutoSalvar, EntradaDepoisDaCargaDescartaAAlteracao)
{
    const QDateTime carga(QDate(2026, 3, 16), QTime(10, 0));
    zv::db::Relogio::fixaServidor(carga);
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2031, 1, 1), QTime(0, 0)));
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    altera(t, 12);
    const QString antes = linha(12);
    t->EdtDescricao->setText(QStringLiteral("PARAFUSO ALTERADO"));
    // A sale after the load does not count; a goods receipt does.
    const auto lancamento = [this](const char* numero, const char* status, const QDateTime& quando) {
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtDataHora) VALUES (:n, 100, :s, :d)"),
            {{"n", QString::fromLatin1(numero)}, {"s", QString::fromLatin1(status)}, {"d", quando}});
        sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd) VALUES "
                           "(:n, 100, :s, 12, 1)"),
            {{"n", QString::fromLatin1(numero)}, {"s", QString::fromLatin1(status)}});
    };
    lancamento("000001", "V", carga.addSecs(30));
    lancamento("000002", "C", carga.addSecs(-60));
    lancamento("000003", "C", carga.addSecs(60));
    mensagens().limpa();
    salva(t);
    EXPECT_EQ(mensagens().textos(), QStringList{EntradaNoMeio});
    EXPECT_EQ(t->EdtDescricao->text(), QStringLiteral("PARAFUSO 3MM")) << "the edits are dropped";
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("12"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Alterar);
    EXPECT_EQ(linha(12), antes);

    // Loaded again after the receipt: the change goes through.
    zv::db::Relogio::fixaServidor(carga.addSecs(120));
    clica(t->BtnMdCancelar);
    altera(t, 12);
    t->EdtDescricao->setText(QStringLiteral("PARAFUSO ALTERADO"));
    salva(t);
    EXPECT_FALSE(mensagens().contem(EntradaNoMeio));
    EXPECT_EQ(um(QStringLiteral("SELECT nmProduto FROM Produto WHERE cdProduto = 12")).toString(),
              QStringLiteral("PARAFUSO ALTERADO"));
}

// A new product: the same description asks first (No keeps the screen on the description); a
// tax page never opened stops the save once, as its description copy is still empty.
TEST_F(CdProdutoSalvar, NovoProduto)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    mostra(t, 12);
    const int antes = produtos();

    // A copy of product 12 with its name.
    mensagens().responde({true});
    clica(t->BtnMdNovo);
    processa();
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    t->EdtNotaFiscal->setText(QStringLiteral("PARAFUSO COPIA"));
    t->EdtCodigoDic->clear();
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::ComposicaoPreco);
    processa();
    mensagens().limpa();
    mensagens().responde({false});
    salva(t);
    EXPECT_EQ(mensagens().ultimo(),
              QStringLiteral("Atenção este produto já está cadastrado com o código --> 12, deseja cadastrá-lo mesmo assim?"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(t->PgCtrolDadosProdutos->currentIndex(), TFrmCdProduto::Geral);
    EXPECT_EQ(QApplication::focusWidget(), t->EdtDescricao);
    EXPECT_EQ(produtos(), antes);
    clica(t->BtnMdCancelar);
    processa();

    // An empty new product filled on "Geral" only.
    mensagens().responde({false});
    clica(t->BtnMdNovo);
    processa();
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    t->EdtDescricao->setText(QStringLiteral("ARRUELA LISA"));
    t->EdtNotaFiscal->setText(QStringLiteral("ARRUELA LISA 5MM"));
    t->EdtUnd->setCurrentText(QStringLiteral("UN"));
    for (auto [c, v] : {std::pair{t->CbxCdFornecedor, "100"}, std::pair{t->EdtCdFabricante, "200"},
                        std::pair{t->EdtCdGrupo, "1"}, std::pair{t->EdtcdSubGrupo, "10"}, std::pair{t->edtcdclass, "1"},
                        std::pair{t->EdtValCompra, "5,00"}, std::pair{t->EdtValor, "10,00"},
                        std::pair{t->EdtVlatacado, "9,00"}})
        c->setText(QString::fromLatin1(v));
    escolhe(t->CbxTributacao, QStringLiteral("T1"));
    escolhe(t->CbxST, QStringLiteral("000"));
    mensagens().limpa();
    salva(t);
    EXPECT_EQ(mensagens().textos(), QStringList{Obrigatorios});
    EXPECT_EQ(t->PgCtrolDadosProdutos->currentIndex(), TFrmCdProduto::InfoTributaria);
    EXPECT_EQ(t->Edit4->text(), QStringLiteral("ARRUELA LISA")) << "entering the page copies the description";
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(produtos(), antes);

    mensagens().limpa();
    mensagens().responde({false}); // no further product like this one
    salva(t);
    EXPECT_FALSE(mensagens().contem(Obrigatorios));
    EXPECT_EQ(produtos(), antes + 1);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Produto WHERE nmProduto = 'ARRUELA LISA'")).toInt(), 1);
}

} // namespace

// A product whose rate code the list leaves out (an exempt code, or one no longer registered) shows
// and saves its own code, with that code's rates, never the code and rates of the product shown
// before it; its code leaves the list again when another product is shown.
TEST_F(CdProdutoSalvar, CodigoDaAliquotaForaDaListaFicaODoProduto)
{
    catalogo();
    const auto comCodigo = [](const char* codigo) {
        return aVenda({{QStringLiteral("dsProdutoNota"), QStringLiteral("DESCRICAO FISCAL")},
                       {QStringLiteral("vlCompra"), 5.0},
                       {QStringLiteral("dsCodTributacao"), QString::fromLatin1(codigo)}});
    };
    produto({14, QStringLiteral("ARRUELA"), comCodigo("X9")});
    produto({15, QStringLiteral("BUCHA"), comCodigo("II")});
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    listaJa(t, QStringLiteral("1"));
    const QStringList lista{QStringLiteral("S1"), QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("Z0")};
    const auto itens = [](const QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    };
    struct Caso { int codigo; const char* aliquota; };
    for (const Caso& c : {Caso{14, "X9"}, Caso{15, "II"}}) {
        SCOPED_TRACE(c.aliquota);
        mostra(t, 12);
        ASSERT_EQ(t->CbxTributacao->currentText(), QStringLiteral("T1"));
        ASSERT_EQ(t->EdtValorImposto->text(), QStringLiteral("20,00"));
        altera(t, c.codigo, TFrmCdProduto::InfoTributaria);
        EXPECT_EQ(t->CbxTributacao->currentText(), QString::fromLatin1(c.aliquota));
        EXPECT_EQ(t->EdtValorImposto->text(), QStringLiteral("0,00")) << "the rates of the product's own code";
        foto(t->window(), QStringLiteral("produto-aliquota-fora-da-lista.png"));
        salva(t);
        EXPECT_EQ(um(QStringLiteral("SELECT dsCodTributacao FROM Produto WHERE cdProduto = :c"), {{"c", c.codigo}}).toString(),
                  QString::fromLatin1(c.aliquota))
            << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
        cancelaAlteracao(t);
        mostra(t, 13);
        EXPECT_EQ(t->CbxTributacao->currentText(), QStringLiteral("T1"));
        EXPECT_EQ(itens(t->CbxTributacao), lista) << "the product's own code leaves the list again";
    }
}

// Only the retail price changed, the user passing through the margin field on his way: the
// wholesale price of 115,00 over a final cost of 74,19 (margin 55,01 %, which suggests 115,002) is
// no lower than the suggestion at the two decimals a price holds, so the save warns of nothing
// about it.
TEST_F(CdProdutoSalvar, SoOVarejoAlteradoSemAvisoFalsoDoAtacado)
{
    catalogo();
    produto({14, QStringLiteral("ARRUELA 4MM"),
             aVenda({{QStringLiteral("dsProdutoNota"), QStringLiteral("DESCRICAO FISCAL")},
                     {QStringLiteral("cdFabricante"), QStringLiteral("7890000000024")},
                     {QStringLiteral("dsCodTributacao"), QStringLiteral("Z0")},
                     {QStringLiteral("vlCompra"), 74.19},
                     {QStringLiteral("vlPreco"), 130.0},
                     {QStringLiteral("vlPrecoNovo"), 130.0},
                     {QStringLiteral("vlAtacado"), 115.0},
                     {QStringLiteral("vlAtacadoNovo"), 115.0}})});
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    listaJa(t, QStringLiteral("1"));
    altera(t, 14, TFrmCdProduto::ComposicaoPreco);
    ASSERT_EQ(t->EdtMargem_A->text(), QStringLiteral("55,01"));
    t->EdtValor->setFocus();
    t->EdtValor->selectAll();
    digita(t->EdtValor, QStringLiteral("131"));
    t->EdtMargem->setFocus();
    processa();
    t->edtPromocaoVarejo->setFocus();
    processa();
    salva(t);
    EXPECT_FALSE(mensagens().contem(QStringLiteral("O preço de venda de ATACADO deste produto é menor que o preço sugerido!")))
        << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlPreco FROM Produto WHERE cdProduto = 14")).toDouble(), 131);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlAtacado FROM Produto WHERE cdProduto = 14")).toDouble(), 115);
}

// A new product whose rate code another station deletes after it was chosen: the save is refused
// naming the code and no product is stored.
TEST_F(CdProdutoSalvar, NovoProdutoComAliquotaExcluidaPorOutraEstacao)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    mostra(t, 12);
    const int antes = produtos();
    mensagens().responde({false});
    clica(t->BtnMdNovo);
    processa();
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    t->EdtDescricao->setText(QStringLiteral("ARRUELA LISA"));
    t->EdtNotaFiscal->setText(QStringLiteral("ARRUELA LISA 5MM"));
    t->EdtUnd->setCurrentText(QStringLiteral("UN"));
    for (auto [c, v] : {std::pair{t->CbxCdFornecedor, "100"}, std::pair{t->EdtCdFabricante, "200"},
                        std::pair{t->EdtCdGrupo, "1"}, std::pair{t->EdtcdSubGrupo, "10"}, std::pair{t->edtcdclass, "1"},
                        std::pair{t->EdtValCompra, "5,00"}, std::pair{t->EdtValor, "10,00"},
                        std::pair{t->EdtVlatacado, "9,00"}})
        c->setText(QString::fromLatin1(v));
    escolhe(t->CbxTributacao, QStringLiteral("T2"));
    escolhe(t->CbxST, QStringLiteral("000"));
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::InfoTributaria);
    processa();
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Aliquotas WHERE dsCodTributacao = 'T2'"));
    mensagens().limpa();
    mensagens().responde({false});
    salva(t);
    const QString textos = mensagens().textos().join(u'|');
    EXPECT_TRUE(textos.contains(QStringLiteral("O código de alíquota \"T2\" não está cadastrado nas alíquotas. Escolha outro código.")))
        << textos.toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("Inclusão ok"))) << textos.toStdString();
    EXPECT_EQ(produtos(), antes);
}
