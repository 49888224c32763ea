#include "TesteClientes.h"

#include "frame/forms/FuncoesGrade.h"
#include "dialogs/telas/CdTelefone.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Relogio.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QRadioButton>
#include <QToolButton>
#include <QUrlQuery>

using namespace zv::teste;

namespace {

// A natural person with two phones and a legal person whose city is spelled in another case than
// the municipality list and whose salesperson code is 1 (none).
class TelaClientes : public TesteClientes {
protected:
    void SetUp() override
    {
        TesteClientes::SetUp();
        cliente(1, QStringLiteral("Maria da Silva"), QStringLiteral("F"), 12, QStringLiteral("SAO PAULO"), QStringLiteral("SP"));
        fisica(1, QStringLiteral("11144477735"), QStringLiteral("Mari"), QDate(1980, 1, 15));
        telefone(1, 1, QStringLiteral("1111-1111"), QStringLiteral("10"), QStringLiteral("Casa"));
        telefone(2, 1, QStringLiteral("2222-2222"), QStringLiteral("20"), QStringLiteral("Trabalho"));
        sql(QStringLiteral("UPDATE Cliente SET dsPublicoPrivado = '4', nrDiaVenc = 5, nrDiaVenc2 = 20 WHERE cdPessoa = 1"));

        cliente(3, QStringLiteral("Comércio Ávila"), QStringLiteral("X"), 1, QStringLiteral("Belo Horizonte"), QStringLiteral("MG"));
        juridica(3, QStringLiteral("11222333000181"), QStringLiteral("Comercio Avila Ltda"), QStringLiteral("Rita"));
        sql(QStringLiteral("UPDATE Endereco SET nmLogradouro = 'Rua A & B #2', nrNumero = '10' WHERE cdPessoa = 3"));
    }
    // Shown on its page (the page itself may be another than the current one).
    static bool visivel(QWidget* w) { return !w->isHidden(); }
    void novo()
    {
        pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
        clica("BtnMdNovo");
        processa();
    }
};

} // namespace

TEST_F(TelaClientes, MostraPessoaFisicaEJuridicaComCidadeVendedorETelefones)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    mostra(1);
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Maria da Silva"));
    EXPECT_EQ(t->RgPessoaD->ItemIndex(), 0);
    EXPECT_TRUE(visivel(t->MskCpf) && visivel(t->EdtNaturalidade));
    EXPECT_FALSE(visivel(t->MskCgc) || visivel(t->EdtRazao));
    EXPECT_EQ(SoDigitos(t->MskCpf->text()), QStringLiteral("11144477735"));
    EXPECT_EQ(t->MskNascimento->text(), QStringLiteral("15/01/1980"));
    EXPECT_EQ(t->CbxVendedor->currentText(), QStringLiteral("Ana Vendedora"));
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(t->EdtCdMunicipio->text(), QStringLiteral("3550308"));
    EXPECT_EQ(t->EdtLimite->text(), QStringLiteral("150,50"));
    EXPECT_EQ(t->CbBtpCli->currentText(), QStringLiteral("Varejo"));
    EXPECT_EQ(t->CbxRegiao->currentText(), QStringLiteral("Centro"));
    EXPECT_EQ(t->CbxRegiao->toolTip(), QStringLiteral("Região ou rota q ele pertence"));
    // The first phone with its extension and kind; picking another shows its own.
    EXPECT_EQ(t->CbxTelefone->currentText(), QStringLiteral("1111-1111"));
    EXPECT_EQ(t->EdtRamal->text(), QStringLiteral("10"));
    EXPECT_EQ(t->EdtTipoTel->text(), QStringLiteral("Casa"));
    escolheTelefone(t, 1);
    EXPECT_EQ(t->EdtTipoTel->text(), QStringLiteral("Trabalho"));
    // Due days: two due days shown.
    EXPECT_EQ(t->RgTpVencimento->ItemIndex(), 3);
    EXPECT_TRUE(visivel(t->EdtDia2));
    EXPECT_EQ(t->EdtDia2->text(), QStringLiteral("20"));
    pagina(t->PgCtrolMdCadastro, t->TBSheetVencimentos);
    EXPECT_EQ(t->LblClienteVenc->text(), QStringLiteral("Cliente -> Maria da Silva"));
    foto(t, QStringLiteral("clientes_vencimentos.png"));
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    // Browsing: fields locked, the phone button on.
    EXPECT_TRUE(t->EdtNome->isReadOnly());
    EXPECT_FALSE(t->CbxVendedor->isEnabled());
    EXPECT_TRUE(t->SBtnTelefone->isEnabled());
    foto(t, QStringLiteral("clientes_dados_fisica.png"));

    // Any kind but "F" is a legal person; the city in another case is found with its code, and a
    // salesperson code of 1 selects nobody.
    mostra(3);
    EXPECT_EQ(t->RgPessoaD->ItemIndex(), 1);
    EXPECT_TRUE(visivel(t->MskCgc) && visivel(t->EdtRazao) && visivel(t->EdtContato));
    EXPECT_FALSE(visivel(t->MskCpf) || visivel(t->MskNascimento));
    EXPECT_EQ(SoDigitos(t->MskCgc->text()), QStringLiteral("11222333000181"));
    EXPECT_EQ(t->EdtRazao->text(), QStringLiteral("Comercio Avila Ltda"));
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("BELO HORIZONTE"));
    EXPECT_EQ(t->EdtCdMunicipio->text(), QStringLiteral("3106200"));
    EXPECT_EQ(t->CbxVendedor->currentIndex(), -1);
    EXPECT_EQ(t->CbxTelefone->count(), 0);
    EXPECT_TRUE(t->EdtRamal->text().isEmpty() && t->EdtTipoTel->text().isEmpty());
    EXPECT_FALSE(t->MskCpf->text().contains(QLatin1Char('1')));
    foto(t, QStringLiteral("clientes_dados_juridica.png"));
}

TEST_F(TelaClientes, NovoPropoeCodigoEValoresIniciais)
{
    sql(QStringLiteral("UPDATE Pessoa SET dsAtivo = 'N' WHERE cdPessoa = 120"));
    EstadoLogin().nrLimiteCredito = zv::Currency::deTexto(QStringLiteral("300,5"));
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    novo();
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("131"));
    EXPECT_TRUE(t->CkbAtivosD->isChecked() && !t->CkbAtivosD->isEnabled());
    EXPECT_TRUE(t->CkVista->isChecked() && !t->CkVista->isEnabled());
    EXPECT_EQ(t->RgPessoaD->ItemIndex(), 0);
    EXPECT_EQ(t->CbBtpCli->currentText(), QStringLiteral("Atacado"));
    EXPECT_EQ(t->EdtCdTipo->text(), QStringLiteral("2"));
    EXPECT_EQ(t->EdtCdRegiao->text(), QStringLiteral("1"));
    EXPECT_EQ(t->EdtCdTabelaPreco->text(), QStringLiteral("0"));
    EXPECT_EQ(t->EdtLimite->text(), QStringLiteral("300,50"));
    EXPECT_EQ(t->edtComissao->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->DtCadastro->date(), QDate(2026, 5, 4));
    EXPECT_EQ(t->MskNascimento->text(), QStringLiteral("04/05/2026"));
    EXPECT_EQ(t->RgTpVencimento->ItemIndex(), 0);
    EXPECT_EQ(t->EdtDias->text(), QStringLiteral("0"));
    // Only active salespersons are offered; the first phone is typed here.
    QStringList vendedores;
    for (int i = 0; i < t->CbxVendedor->count(); ++i)
        vendedores << t->CbxVendedor->itemText(i);
    EXPECT_EQ(vendedores, (QStringList{"Ana Vendedora"}));
    EXPECT_TRUE(t->CbxTelefone->isEnabled() && t->CbxTelefone->isEditable());
    EXPECT_FALSE(t->SBtnTelefone->isEnabled());
    EXPECT_FALSE(t->EdtCodigo->text().isEmpty() || !t->EdtCodigo->isReadOnly());

    // A store with a collection type (every real store has "DUPLICATA" from its start-up data)
    // registers a new customer for cash only all the same: the box ticked and locked, saved "S".
    // Buying on term is granted by a later change, where the box is free.
    clica("BtnMdCancelar");
    processa();
    sql(QStringLiteral("INSERT INTO TP_COBRANCA (cdCobranca, dsDescricao) VALUES (1, 'DUPLICATA')"));
    novo();
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_TRUE(t->CkVista->isChecked() && !t->CkVista->isEnabled());
    clica("BtnMdCancelar");
    processa();
    clica("BtnMdAlterar");
    processa();
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    EXPECT_TRUE(t->CkVista->isEnabled());
}

// Rules of single fields while typing (New): key filters, rewriting on exit and the due days.
TEST_F(TelaClientes, RegrasDosCamposAoDigitarESair)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    novo();

    struct Digitado {
        QLineEdit* campo;
        const char* texto;
        const char* aoDigitar;
        const char* aoSair;
    } casos[] = {
        {t->EdtLimite, "12.5", "12,5", "12,50"},
        {t->edtComissao, "", "", "0,00"},
        {t->EdtNome, "Ana/Maria|X", "AnaMariaX", "AnaMariaX"},
        {t->EdtNumero, "12 A", "12A", "12A"},
        {t->EdtSUFRAMA, "12a3", "123", "123"},
        {t->MskInscricao2, "12.345-6", "12,345-6", "123456"},
        {t->EdtEmail, "Ana@Loja.COM", "ana@loja.com", "ana@loja.com"},
    };
    for (const Digitado& c : casos) {
        SCOPED_TRACE(c.campo->objectName().toStdString());
        c.campo->clear();
        digita(c.campo, QString::fromUtf8(c.texto));
        EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.aoDigitar));
        sai(c.campo);
        EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.aoSair));
    }

    // The person kind shows its own fields.
    t->RgPessoaD->findChild<QRadioButton*>(QStringLiteral("RgPessoaDItem1"))->click();
    EXPECT_TRUE(visivel(t->MskCgc) && visivel(t->MskInscricaoMunic) && !visivel(t->MskCpf));
    // A change of the legal person's IE unlocks "Não contribuinte", whose tick is explained.
    EXPECT_FALSE(t->ckbIndIEDest->isEnabled());
    digita(t->MskInscricao, QStringLiteral("1"));
    EXPECT_TRUE(t->ckbIndIEDest->isEnabled());
    t->ckbIndIEDest->click();
    EXPECT_TRUE(mensagens().contem(
        QStringLiteral("Ative esta opção somente se o cliente possuir Inscrição Estadual e não for contribuinte do ICMS.")));

    // Due days.
    pagina(t->PgCtrolMdCadastro, t->TBSheetVencimentos);
    const auto escolhe = [t](int i) { t->RgTpVencimento->findChild<QRadioButton*>(QStringLiteral("RgTpVencimentoItem%1").arg(i))->click(); };
    // Leaves a due day for a control without a rule of its own.
    const auto deixa = [t](QLineEdit* e) {
        e->setFocus();
        processa();
        t->RgTpVencimento->findChild<QRadioButton*>(QStringLiteral("RgTpVencimentoItem0"))->setFocus();
        processa();
    };
    const QString diaInvalido = QStringLiteral("O dia do vencimento não pode ser \"ZERO\", nem maior do que o dia 30 de cada mês!");
    escolhe(1);
    EXPECT_EQ(t->LblDias->text(), QStringLiteral("Data base"));
    mensagens().limpa();
    t->EdtDias->setText(QStringLiteral("31"));
    deixa(t->EdtDias);
    EXPECT_TRUE(mensagens().contem(diaInvalido));
    EXPECT_TRUE(t->EdtDias->hasFocus());
    escolhe(3);
    EXPECT_TRUE(visivel(t->EdtDia2));
    EXPECT_EQ(t->LblDias->text(), QStringLiteral("1º Venc"));
    t->EdtDias->setText(QStringLiteral("10"));
    t->EdtDia2->setText(QStringLiteral("10"));
    mensagens().limpa();
    deixa(t->EdtDias);
    EXPECT_EQ(mensagens().textos(), (QStringList{"As datas de vencimento não podem ser iguais!"}));
    // Tabbing from the first day to the second with both equal tells it once.
    mensagens().limpa();
    sai(t->EdtDias);
    EXPECT_EQ(mensagens().textos(), (QStringList{"As datas de vencimento não podem ser iguais!"}));
    escolhe(0);
    EXPECT_EQ(t->EdtDias->text(), QStringLiteral("0"));
    EXPECT_EQ(t->LblDias->text(), QStringLiteral("Sem vencimento"));
    EXPECT_TRUE(visivel(t->EdtDia2)); // not hidden again
    // The due-day rules hold only while editing.
    clica("BtnMdCancelar");
    mensagens().limpa();
    escolhe(1);
    t->EdtDias->setText(QStringLiteral("31"));
    deixa(t->EdtDias);
    EXPECT_TRUE(mensagens().textos().isEmpty());
}

// The CEP: 8 digits or nothing; the look-up fills state, city, district (cut to the column's 30
// characters) and street, only while editing.
TEST_F(TelaClientes, CepValidaEPreencheEndereco)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    mostra(1);
    // Browsing: the look-up does nothing.
    t->EdtCep->setText(QStringLiteral("13010000"));
    t->SBtnCep->click();
    EXPECT_TRUE(ceps.isEmpty());

    novo();
    t->EdtCep->setText(QStringLiteral("1301000"));
    sai(t->EdtCep);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("CEP inválido, favor preencher corretamente.")));
    EXPECT_TRUE(t->EdtCep->hasFocus());
    mensagens().limpa();
    t->EdtCep->clear();
    sai(t->EdtCep);
    EXPECT_TRUE(mensagens().textos().isEmpty());

    // Without the internet nothing is asked.
    InternetConectada() = false;
    t->EdtCep->setText(QStringLiteral("13010000"));
    zv::teste::clica(t->SBtnCep);
    EXPECT_TRUE(ceps.isEmpty());
    InternetConectada() = true;

    zv::teste::clica(t->SBtnCep);
    EXPECT_EQ(ceps, (QStringList{"13010000"}));
    esperaCampinas(t);
    EXPECT_EQ(t->EdtBairro->text(), QString(30, QLatin1Char('B')));
    EXPECT_EQ(t->EdtEndereco->text(), QStringLiteral("RUA DO CAMPO"));

    t->EdtCep->setText(QStringLiteral("99999999"));
    zv::teste::clica(t->SBtnCep);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("CEP não encontrado.")));
    EXPECT_EQ(t->EdtBairro->text(), QString(30, QLatin1Char('B')));

    // A new state empties the city.
    t->CbxEstado->setCurrentIndex(IndiceItemLista(t->CbxEstado, QStringLiteral("MG")));
    EXPECT_EQ(t->CbxCidade->currentIndex(), -1);
    EXPECT_EQ(t->CbxCidade->count(), 1);
    EXPECT_TRUE(t->EdtCdMunicipio->text().isEmpty());
}

// Turning pages while creating or changing keeps what was typed and the editing state.
// The screen in the main window's work area, as a clerk keys it: a postal code typed short and
// "&Salvar" pressed by its Alt+S without leaving the box. The box's exit says why and the save does
// not run (it used to run after the message: "Alteração ok!" and 1301 stored); a valid code then
// saves with the same key.
TEST_F(TelaClientes, AltSDepoisDeCepRecusadoNaoSalva)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    mostra(1);
    clica("BtnMdAlterar");
    ASSERT_TRUE(t->BtnMdSalvar->isEnabled());
    const auto cep = [this] { return um(QStringLiteral("SELECT dsCep FROM Endereco WHERE cdPessoa = 1")).toString(); };
    t->EdtCep->setFocus();
    t->EdtCep->selectAll();
    digita(t->EdtCep, QStringLiteral("1301"));
    mensagens().limpa();
    tecla(t->EdtCep, Qt::Key_S, Qt::AltModifier, QStringLiteral("s"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("CEP inválido, favor preencher corretamente.")});
    EXPECT_EQ(cep(), QStringLiteral("01001000"));
    EXPECT_TRUE(t->BtnMdSalvar->isEnabled()) << "still changing";
    EXPECT_EQ(QApplication::focusWidget(), t->EdtCep);

    t->EdtCep->selectAll();
    digita(t->EdtCep, QStringLiteral("13010000"));
    mensagens().limpa();
    tecla(t->EdtCep, Qt::Key_S, Qt::AltModifier, QStringLiteral("s"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração ok!")});
    EXPECT_EQ(cep(), QStringLiteral("13010000"));
}

TEST_F(TelaClientes, VirarPaginasNaoPerdeODigitado)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    for (const char* acao : {"BtnMdNovo", "BtnMdAlterar"}) {
        SCOPED_TRACE(acao);
        mostra(1);
        clica(acao);
        processa();
        ASSERT_NE(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
        t->EdtNome->setText(QStringLiteral("Digitado"));
        pagina(t->PgCtrolMdCadastro, t->TBSheetVencimentos);
        t->EdtDias->setText(QStringLiteral("7"));
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
        EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Digitado"));
        EXPECT_FALSE(t->EdtNome->isReadOnly());
        EXPECT_TRUE(t->BtnMdSalvar->isEnabled());
        pagina(t->PgCtrolMdCadastro, t->TBSheetVencimentos);
        EXPECT_EQ(t->EdtDias->text(), QStringLiteral("7"));
        clica("BtnMdCancelar");
        processa();
        EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Maria da Silva"));
    }
}

// Numbers the save refuses come back to the user on the page that holds the field, focused,
// with a message naming it; nothing is written.
TEST_F(TelaClientes, NumeroRecusadoVoltaAoCampoNaSuaPagina)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    mostra(1);
    clica("BtnMdAlterar");
    processa();
    t->EdtLimite->setText(QStringLiteral("-5,00"));
    mensagens().limpa();
    clica("BtnMdSalvar");
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("O valor de \"Limite de Crédito\" não pode ser negativo (-5).")});
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
    EXPECT_EQ(QApplication::focusWidget(), t->EdtLimite);

    t->EdtLimite->setText(QStringLiteral("10,00"));
    pagina(t->PgCtrolMdCadastro, t->TBSheetVencimentos);
    t->EdtDia2->setText(QStringLiteral("45"));
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    mensagens().limpa();
    clica("BtnMdSalvar");
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("O valor de \"2º Vencimento\" (45) deve estar entre 1 e 31.")});
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetVencimentos);
    EXPECT_EQ(QApplication::focusWidget(), t->EdtDia2);
    foto(t->window(), QStringLiteral("clientes-dia-recusado.png"));
    EXPECT_EQ(um(QStringLiteral("SELECT nrDiaVenc2 FROM Cliente WHERE cdPessoa = 1")).toInt(), 20);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT dsLimCredito FROM Cliente WHERE cdPessoa = 1")).toDouble(), 150.5);
    EXPECT_NE(t->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao)) << "still changing";
}

// The credit limit and the commission typed as a person types them (keys, Tab, then Salvar): the
// largest limit is shown, stored and shown again whole; a malformed amount is refused naming its
// field, keeps the focus and nothing is stored with it.
TEST_F(TelaClientes, NumerosDigitadosInteirosOuRecusados)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    const struct {
        QLineEdit* campo;
        const char* digitado;
        const char* mostrado;
        const char* consulta;
        double gravado;
        bool recusado;
    } casos[] = {
        {t->EdtLimite, "999999999,99", "999.999.999,99", "SELECT dsLimCredito FROM Cliente WHERE cdPessoa = 1", 999999999.99,
         false},
        {t->edtComissao, "12,5", "12,50", "SELECT vlComissao FROM Pessoa WHERE cdPessoa = 1", 12.5, false},
        {t->EdtLimite, "250,,00", "250,,00", "SELECT dsLimCredito FROM Cliente WHERE cdPessoa = 1", 999999999.99, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        mostra(1);
        clica("BtnMdAlterar");
        processa();
        mensagens().limpa();
        c.campo->clear();
        zv::teste::digita(c.campo, QString::fromUtf8(c.digitado));
        zv::teste::tecla(c.campo, Qt::Key_Tab);
        processa();
        EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.mostrado));
        if (c.recusado) {
            ASSERT_FALSE(mensagens().textos().isEmpty());
            EXPECT_TRUE(mensagens().textos().constFirst().startsWith(
                QStringLiteral("\"250,,00\" não é um valor válido no campo \"Limite de Crédito\"")))
                << mensagens().textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(QApplication::focusWidget(), c.campo);
        }
        clica("BtnMdSalvar");
        processa();
        EXPECT_DOUBLE_EQ(um(QString::fromUtf8(c.consulta)).toDouble(), c.gravado);
        if (c.recusado) {
            EXPECT_NE(t->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao)) << "still changing";
            clica("BtnMdCancelar");
            processa();
        } else {
            EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração ok!"));
            mostra(1);
            EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.mostrado)) << "read back whole";
        }
    }
}

// The map opens the address of the current row with every part of it encoded in one query value.
TEST_F(TelaClientes, MapaPedeInternetECodificaOEndereco)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    QList<QUrl> abertas;
    zv::cadastros::MapViewer::defineAbridor([&](const QUrl& u) { abertas << u; });
    mostra(3);
    InternetConectada() = false;
    zv::teste::clica(t->BtBtnMapa);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Não é possível realizar essa operação sem uma conexão com a internet.")));
    EXPECT_TRUE(abertas.isEmpty());

    InternetConectada() = true;
    zv::teste::clica(t->BtBtnMapa);
    ASSERT_EQ(abertas.size(), 1);
    const QUrlQuery q(abertas[0]);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("Rua A & B #2, 10, Belo Horizonte-MG"));
    QStringList chaves;
    for (const auto& [chave, valor] : q.queryItems())
        chaves << chave;
    EXPECT_EQ(chaves, (QStringList{"f", "source", "hl", "geocode", "q", "sll", "sspn", "g", "ie", "ct", "cd"}));
    EXPECT_EQ(abertas[0].path(), QStringLiteral("/maps"));
    EXPECT_FALSE(abertas[0].hasFragment());
}

// The phone button hands the shown customer to the phone registry; coming back lists the phones
// anew. F1 opens the customer's help topic after the general one.
TEST_F(TelaClientes, TelefonesPeloCadastroDeTelefonesEAjuda)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    mostra(1);
    zv::teste::clica(t->SBtnTelefone);
    processa();
    EXPECT_EQ(TFrmCdTelefone::codigoPessoa(), QStringLiteral("1"));
    EXPECT_EQ(TFrmCdTelefone::nomePessoa(), QStringLiteral("Maria da Silva"));
    EXPECT_NE(p->findChild<TFrmCdTelefone*>(), nullptr);
    telefone(3, 1, QStringLiteral("3333-3333"));
    t->FormActivate();
    EXPECT_EQ(t->CbxTelefone->count(), 3);
    EXPECT_EQ(t->CbxTelefone->currentText(), QStringLiteral("1111-1111"));

    QList<int> contextos;
    const auto chave = TFrmMdCadastro::ajudas().registra([&](int c) { contextos << c; });
    t->Help1->trigger();
    TFrmMdCadastro::ajudas().remove(chave);
    EXPECT_EQ(contextos, (QList<int>{0, 1}));
}

// The maintenance-contract columns are listed, their number shown and the contract pages offered
// only for the installation that keeps contracts.
TEST_F(TelaClientes, ColunasDeContratoSoNaInstalacaoQueOsTem)
{
    const auto mostradas = [](TFrmCdCliente* t) {
        QStringList r;
        for (int c = 0; c < t->ADOQryConsulta->columnCount(); ++c)
            if (!t->DBGrid1->isColumnHidden(c))
                r << t->ADOQryConsulta->headerData(c, Qt::Horizontal).toString();
        return r;
    };
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(mostradas(t).contains(QStringLiteral("Nr_Contrato")));
    EXPECT_EQ(t->ADOQryConsulta->record().indexOf(QStringLiteral("dtInicio")), -1);
    fecha(QStringLiteral("MiClientes"));

    sql(QStringLiteral("UPDATE Cliente SET dsContrato = 'C-77' WHERE cdPessoa = 3"));
    EstadoLogin().flagEmpresa = QStringLiteral("Assistencia Tecnica");
    GravaIniQuillon(QStringLiteral("CADASTROS"), QStringLiteral("ClienteContratos"), QStringLiteral("assistencia tecnica"));
    t = abreClientes();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(mostradas(t).contains(QStringLiteral("Nº Contrato")));
    EXPECT_GE(t->ADOQryConsulta->record().indexOf(QStringLiteral("nrObjeto")), 0);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), 3));
    EXPECT_EQ(t->valorAtual(QStringLiteral("Nr_Contrato")).toString(), QStringLiteral("C-77"));
    EXPECT_TRUE(t->PgCtrolMdCadastro->isTabVisible(t->PgCtrolMdCadastro->indexOf(t->TBSheetContratos)));
}

// A natural customer in this month's EFD whose CPF is changed: warned, then Yes keeps the CPF it had
// (shown again in its field; the other changes are saved) and No saves the new one.
TEST_F(TelaClientes, CpfNaEfdDoMes)
{
    EstadoLogin().geraSpedFiscal = true;
    zv::db::Relogio::fixaServidor(QDateTime(QDate(2026, 5, 10), QTime(10, 0)));
    sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsStatus) VALUES (1, 'C')"));
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, dsModelo, dtEmissao) "
                       "VALUES ('000001', 1, 'C', 1, '55', :d)"),
        {{"d", QDate(2026, 5, 2)}});
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    for (const bool sim : {true, false}) {
        SCOPED_TRACE(sim ? "Sim" : "Não");
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
        mostra(1);
        clica("BtnMdAlterar");
        processa();
        ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
        t->MskCpf->clear();
        t->MskCpf->setFocus();
        t->MskCpf->setCursorPosition(0);
        digita(t->MskCpf, QStringLiteral("52998224725"));
        t->EdtNome->clear();
        digita(t->EdtNome, sim ? QStringLiteral("Maria Nova") : QStringLiteral("Maria Outra"));
        mensagens().limpa();
        mensagens().responde({sim});
        clica("BtnMdSalvar");
        processa();
        const QStringList textos = mensagens().textos();
        ASSERT_EQ(textos.size(), 3) << textos.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(textos[0].contains(QStringLiteral("CPF"))) << textos[0].toStdString();
        EXPECT_EQ(textos[1], QStringLiteral("Clique em Sim para salvar as alterações exceto CPF, e Não para alterar inclusive o CPF"));
        EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
        EXPECT_EQ(SoDigitos(t->MskCpf->text()), sim ? QStringLiteral("11144477735") : QStringLiteral("52998224725"));
        EXPECT_EQ(um(QStringLiteral("SELECT nmPessoa || '|' || dsCpf FROM Pessoa P INNER JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa "
                                    "WHERE P.cdPessoa = 1"))
                      .toString(),
                  sim ? QStringLiteral("Maria Nova|11144477735") : QStringLiteral("Maria Outra|52998224725"));
    }
}

// A price table given by mistake is removed as the user does it: Alterar, the list's empty choice,
// Salvar. The customer is then stored without a table and shown with none.
TEST_F(TelaClientes, TabelaDePrecoRemovidaPelaEscolhaVazia)
{
    sql(QStringLiteral("INSERT INTO TabelaPreco (cdTabelaPreco, nmTabelaPreco, dsAtivo) VALUES (5, 'Revenda', 'S')"));
    sql(QStringLiteral("UPDATE Cliente SET cdTabelaPreco = 5 WHERE cdPessoa = 1"));
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    mostra(1);
    EXPECT_EQ(t->cbxTabelaPreco->currentText(), QStringLiteral("Revenda"));
    clica("BtnMdAlterar");
    processa();
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    const int vazio = t->cbxTabelaPreco->findText(QString());
    ASSERT_GE(vazio, 0) << "the list offers no empty choice";
    t->cbxTabelaPreco->setCurrentIndex(vazio);
    Q_EMIT t->cbxTabelaPreco->activated(vazio);
    sai(t->cbxTabelaPreco);
    EXPECT_EQ(t->EdtCdTabelaPreco->text(), QStringLiteral("0"));
    mensagens().limpa();
    clica("BtnMdSalvar");
    processa();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração ok!"));
    EXPECT_EQ(um(QStringLiteral("SELECT cdTabelaPreco FROM Cliente WHERE cdPessoa = 1")).toInt(), 0);
    mostra(1);
    EXPECT_TRUE(t->cbxTabelaPreco->currentText().isEmpty());
}
