#include "dialogs/telas/CdTelefone.h"

#include "dialogs/telas/GravacaoTelefone.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "frame/util/Validacao.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>

using zv::db::Consulta;

namespace {

// The person of every open form: set by the calling screen before it opens one.
QString& codigoGuardado()
{
    static QString codigo;
    return codigo;
}

QString& nomeGuardado()
{
    static QString nome;
    return nome;
}

QPointer<TFrmCdTelefone>& formAberto()
{
    static QPointer<TFrmCdTelefone> form;
    return form;
}

// Room for `caracteres` digits plus the edit's frame.
int largura(const QLineEdit* e, int caracteres)
{
    return e->fontMetrics().horizontalAdvance(QString(caracteres, QLatin1Char('0'))) + 16;
}

} // namespace

TFrmCdTelefone::TFrmCdTelefone(QWidget* parent)
    : TFrmMdCadastro(parent)
    , m_codigo(codigoGuardado())
    , m_nome(nomeGuardado())
{
    setObjectName(QStringLiteral("FrmCdTelefone"));
    setWindowTitle(QStringLiteral("Cadastro de Telefones"));
    montaLista();
    montaDados();

    // No first, last or print: the print page is never shown.
    for (QPushButton* b : {BtnMdPrimeiro, BtnMdUltimo, BtnMdImprimir})
        b->hide();
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);

    defineCampoChave(QStringLiteral("cdTelefone"));
    defineTitulos({QStringLiteral("cdPessoa"), QStringLiteral("cdTelefone"), QStringLiteral("DDD"), QStringLiteral("Número"),
                   QStringLiteral("Ramal"), QStringLiteral("Tipo")});
    // The keys come first, so the last column shown takes the rest of the width; each listing
    // resets the grid's columns, so they are hidden again.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] { escondeColunasChave(); });
    HabilitaCampos(false);
}

void TFrmCdTelefone::montaLista()
{
    // The filter row shows the person instead: code and name, read-only, no filter field.
    auto* grade = qobject_cast<QGridLayout*>(PnlMdConsulta->layout());
    auto* lblNome = PnlMdConsulta->findChild<QLabel*>(QStringLiteral("Label1"));
    auto* lblFiltro = PnlMdConsulta->findChild<QLabel*>(QStringLiteral("Label2"));
    for (QWidget* w : {static_cast<QWidget*>(lblNome), static_cast<QWidget*>(lblFiltro), static_cast<QWidget*>(edtConsulta),
                       static_cast<QWidget*>(CmbConsulta)})
        grade->removeWidget(w);
    lblFiltro->hide();
    CmbConsulta->hide();

    auto* lblCodigo = new QLabel(QStringLiteral("Código"), PnlMdConsulta);
    lblCodigo->setObjectName(QStringLiteral("LblCdPessoa"));
    EdtCdPessoa = new QLineEdit(PnlMdConsulta);
    EdtCdPessoa->setObjectName(QStringLiteral("EdtCdPessoa"));
    limitaCodigoAColuna(EdtCdPessoa, QStringLiteral("Pessoa"), QStringLiteral("cdPessoa"));
    EdtCdPessoa->setFixedWidth(largura(EdtCdPessoa, 10));
    fixaCampo(EdtCdPessoa);
    lblCodigo->setBuddy(EdtCdPessoa);

    lblNome->setText(QStringLiteral("Nome"));
    edtConsulta->setMaxLength(40);
    edtConsulta->setPlaceholderText({});
    edtConsulta->setClearButtonEnabled(false);
    fixaCampo(edtConsulta);

    grade->addWidget(lblCodigo, 0, 0);
    grade->addWidget(lblNome, 0, 1);
    grade->addWidget(EdtCdPessoa, 1, 0);
    grade->addWidget(edtConsulta, 1, 1);
    grade->setColumnStretch(0, 0);
    grade->setColumnStretch(1, 1);
    setTabOrder(EdtCdPessoa, edtConsulta);
    setTabOrder(edtConsulta, DBGrid1);
}

void TFrmCdTelefone::montaDados()
{
    QWidget* dados = TBSheetMdCadastroDados;
    // The fields are direct children of the page, so the required-field check sees them.
    const auto campo = [dados](const char* nome, int tamanho) {
        auto* e = new QLineEdit(dados);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        return e;
    };
    const auto rotulo = [dados](const char* nome, const QString& texto, QLineEdit* campo) {
        auto* l = new QLabel(texto, dados);
        l->setObjectName(QString::fromLatin1(nome));
        l->setBuddy(campo);
        return l;
    };

    EdtCodigo = campo("EdtCodigo", 8);
    fixaCampo(EdtCodigo);
    EdtCodigo->setFixedWidth(largura(EdtCodigo, 10));
    EdtNome = campo("EdtNome", 40);
    fixaCampo(EdtNome);
    EdtNome->setMinimumWidth(largura(EdtNome, 40));
    EdtNrDDD = campo("EdtNrDDD", 0);
    limitaAColuna(EdtNrDDD, QStringLiteral("Telefone"), QStringLiteral("nrDDD"));
    EdtNrDDD->setFixedWidth(largura(EdtNrDDD, 4));
    AplicaFiltro(EdtNrDDD, Filtro::SoDigito);
    MarcaObrigatorio(EdtNrDDD);
    EdtTelefone = campo("EdtTelefone", 0);
    limitaAColuna(EdtTelefone, QStringLiteral("Telefone"), QStringLiteral("nmTelefone"));
    EdtTelefone->setFixedWidth(largura(EdtTelefone, 16));
    MarcaObrigatorio(EdtTelefone);
    EdtRamal = campo("EdtRamal", 0);
    limitaAColuna(EdtRamal, QStringLiteral("Telefone"), QStringLiteral("dsRamal"));
    EdtRamal->setFixedWidth(largura(EdtRamal, 6));
    EdtTipo = campo("EdtTipo", 0);
    limitaAColuna(EdtTipo, QStringLiteral("Telefone"), QStringLiteral("dsTelefone"));
    EdtTipo->setMinimumWidth(largura(EdtTipo, 20));

    auto* g = new QGridLayout(dados);
    g->addWidget(rotulo("LblCodigo", QStringLiteral("Código"), EdtCodigo), 0, 0);
    g->addWidget(rotulo("LblNome", QStringLiteral("Nome"), EdtNome), 0, 1, 1, 3);
    g->addWidget(EdtCodigo, 1, 0, Qt::AlignLeft);
    g->addWidget(EdtNome, 1, 1, 1, 3);
    g->addWidget(rotulo("LblNrDDD", QStringLiteral("DDD"), EdtNrDDD), 2, 0);
    g->addWidget(rotulo("LblTelefone", QStringLiteral("Telefone"), EdtTelefone), 2, 1);
    g->addWidget(rotulo("LblRamal", QStringLiteral("Ramal"), EdtRamal), 2, 2);
    g->addWidget(rotulo("LblTipo", QStringLiteral("Tipo"), EdtTipo), 2, 3);
    g->addWidget(EdtNrDDD, 3, 0, Qt::AlignLeft);
    g->addWidget(EdtTelefone, 3, 1, Qt::AlignLeft);
    g->addWidget(EdtRamal, 3, 2, Qt::AlignLeft);
    g->addWidget(EdtTipo, 3, 3);
    g->setColumnStretch(4, 1);
    g->setRowStretch(4, 1);

    // Enter (the frame's Tab) goes through the phone's fields in this order.
    setTabOrder(EdtNrDDD, EdtTelefone);
    setTabOrder(EdtTelefone, EdtRamal);
    setTabOrder(EdtRamal, EdtTipo);
    // The number is kept without surrounding spaces.
    connect(EdtTelefone, &QLineEdit::editingFinished, this, [this] {
        const QString limpo = EdtTelefone->text().trimmed();
        if (limpo != EdtTelefone->text())
            EdtTelefone->setText(limpo);
    });
}

// --- The person ---

void TFrmCdTelefone::FormQueChamamouC(const QString& Texto1) { codigoGuardado() = Texto1.left(8); }
void TFrmCdTelefone::FormQueChamamouN(const QString& Texto2) { nomeGuardado() = Texto2.left(40); }
QString TFrmCdTelefone::codigoPessoa() { return codigoGuardado(); }
QString TFrmCdTelefone::nomePessoa() { return nomeGuardado(); }

TFrmCdTelefone* TFrmCdTelefone::abre(QWidget* pai)
{
    QPointer<TFrmCdTelefone>& aberto = formAberto();
    if (aberto) {
        aberto->mostra();
        aberto->FormActivate();
        return aberto;
    }
    // In the main window the form is a child window of its own; without one, a window over its caller.
    auto* tela = new TFrmCdTelefone(TTelaMdi::areaPrincipal() ? nullptr : pai);
    if (tela->parentWidget())
        tela->setWindowFlag(Qt::Window);
    aberto = tela;
    tela->mostra();
    return tela;
}

void TFrmCdTelefone::mostraPessoa()
{
    EdtCdPessoa->setText(m_codigo);
    edtConsulta->setText(m_nome);
    EdtCodigo->setText(m_codigo);
    EdtNome->setText(m_nome);
}

// --- Activation and pages ---

void TFrmCdTelefone::FormActivate()
{
    // A phone being typed stays as it is, for the person it is typed for: turning to the list
    // would end the edit and lose it.
    if (editando())
        return;
    m_codigo = codigoGuardado();
    m_nome = nomeGuardado();
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    carregaLista();
    botoesDaLista();
}

// The list page browses: moving through the list, no editing.
void TFrmCdTelefone::botoesDaLista()
{
    TrataBotoesPadrao(this, Padrao);
    for (QPushButton* b : {BtnMdNovo, BtnMdSalvar, BtnMdAlterar, BtnMdExcluir, BtnMdCancelar})
        b->setEnabled(false);
}

void TFrmCdTelefone::PgCtrolMdCadastroChange()
{
    TFrmMdCadastro::PgCtrolMdCadastroChange();
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCadastroConsulta) {
        // The base has listed again.
        mostraPessoa();
        botoesDaLista();
    } else if (pagina == TBSheetMdCadastroDados && !editando()) {
        // Browsing the current row (New and Change open the page themselves, already editing).
        if (temRegistroAtual())
            CarregaRegistro();
        else
            LimpaCampos();
        HabilitaCampos(false);
        TrataBotoesPadrao(this, Padrao);
        Status = Padrao;
    }
}

void TFrmCdTelefone::BtnMdNovoClick()
{
    TFrmMdCadastro::BtnMdNovoClick();
    if (Status == Novo)
        EdtNrDDD->setFocus(Qt::OtherFocusReason);
}

// --- The list and the data page ---

void TFrmCdTelefone::carregaLista()
{
    mostraPessoa();
    AtualizaConsulta();
}

void TFrmCdTelefone::MontaConsulta(Consulta& consulta, int campoFiltro, const QString& texto)
{
    Q_UNUSED(campoFiltro);
    Q_UNUSED(texto);
    // The callers pass a saved person's code; any other text lists nothing.
    bool numero = false;
    const qlonglong cdPessoa = m_codigo.trimmed().toLongLong(&numero);
    consulta
        .prepara(QStringLiteral("SELECT cdPessoa, cdTelefone, nrDDD, nmTelefone, dsRamal, dsTelefone FROM Telefone "
                                "WHERE cdPessoa = :cdPessoa ORDER BY zv_ordem(nmTelefone), cdTelefone"))
        .param(QStringLiteral("cdPessoa"), numero ? QVariant(cdPessoa) : QVariant(QMetaType::fromType<qlonglong>()));
}

void TFrmCdTelefone::escondeColunasChave()
{
    const QSqlRecord colunas = ADOQryConsulta->record();
    for (const char* chave : {"cdPessoa", "cdTelefone"}) {
        const int c = colunas.indexOf(QString::fromLatin1(chave));
        if (c >= 0)
            DBGrid1->setColumnHidden(c, true);
    }
}

void TFrmCdTelefone::CarregaCampos()
{
    EdtCodigo->setText(m_codigo);
    EdtNome->setText(m_nome);
    EdtTelefone->setText(texto(valorAtual(QStringLiteral("nmTelefone"))));
    EdtRamal->setText(texto(valorAtual(QStringLiteral("dsRamal"))));
    EdtTipo->setText(texto(valorAtual(QStringLiteral("dsTelefone"))));
    EdtNrDDD->setText(texto(valorAtual(QStringLiteral("nrDDD"))));
    m_carregado = telefoneDaTela();
}

TTelefone TFrmCdTelefone::telefoneDaTela() const
{
    TTelefone telefone;
    telefone.setnumero(EdtTelefone->text());
    telefone.settipo(EdtTipo->text());
    telefone.setddd(EdtNrDDD->text());
    telefone.setramal(EdtRamal->text());
    return telefone;
}

void TFrmCdTelefone::LimpaCampos()
{
    EdtCodigo->setText(m_codigo);
    EdtNome->setText(m_nome);
    for (QLineEdit* e : {EdtRamal, EdtTelefone, EdtTipo, EdtNrDDD})
        e->clear();
}

// --- Save and delete ---

bool TFrmCdTelefone::ValidaCampos()
{
    // A number of spaces only is no number.
    EdtTelefone->setText(EdtTelefone->text().trimmed());
    // The number is the store's free text of up to 15 characters: a short service number ("190")
    // or a note typed with it is kept as typed.
    return TFrmMdCadastro::ValidaCampos();
}

QVariant TFrmCdTelefone::Salva()
{
    const bool inclusao = Status == Novo;
    qint64 cdTelefone = 0;
    try {
        bool numero = false;
        const int cdPessoa = EdtCodigo->text().trimmed().toInt(&numero);
        if (inclusao && !numero)
            throw zv::Erro(QStringLiteral("Código de pessoa inválido: \"%1\".").arg(EdtCodigo->text()));
        cdTelefone = inclusao ? incluir(cdPessoa) : alterar();
    } catch (const zv::db::CopiaVencida&) {
        throw;
    } catch (const std::exception& e) {
        if (inclusao)
            RegistraErro(QStringLiteral("TFrmCdTelefone.BtnMdSalvarClick"), zv::detalheDe(e));
        // A lost connection gets the reconnection message; what was typed stays for the next try.
        if (TADOMinhasConnections::TrataConexaoPerdida())
            return {};
        zv::mensagens().erro(inclusao ? QStringLiteral("Não foi possivel salvar os dados!")
                                      : QStringLiteral("Não foi possivel alterar os dados!"));
        // A failed insert is cancelled; a failed change keeps the form changing with what was
        // typed, for the next try.
        if (inclusao)
            BtnMdCancelarClick();
        return {};
    }
    zv::mensagens().informa(inclusao ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"));
    return cdTelefone;
}

qint64 TFrmCdTelefone::incluir(int cdPessoa)
{
    return GravacaoTelefone::inclui(db(), telefoneDaTela(), cdPessoa);
}

qint64 TFrmCdTelefone::alterar()
{
    const QVariant cdTelefone = valorAtual(QStringLiteral("cdTelefone"));
    if (cdTelefone.isNull())
        throw zv::Erro(QStringLiteral("Nenhum telefone a alterar."));
    // Only what the user changed is written, refused when another station changed or deleted it.
    GravacaoTelefone::altera(db(), cdTelefone, m_carregado, telefoneDaTela());
    return cdTelefone.toLongLong();
}

bool TFrmCdTelefone::Exclui()
{
    bool excluido = false;
    if (zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste telefone?"), zv::Mensagens::Botao::Nao)) {
        try {
            // The current row only: the same number may be the person's in another area code.
            excluido = GravacaoTelefone::exclui(db(), valorAtual(QStringLiteral("cdTelefone")));
            if (!excluido)
                zv::mensagens().avisa(zv::db::mensagemCopiaExcluida(GravacaoTelefone::registro(telefoneDaTela())));
        } catch (const std::exception&) {
            if (TADOMinhasConnections::TrataConexaoPerdida())
                return false;
            zv::mensagens().informa(QStringLiteral("Você não pode excluir este telefone!"));
        }
        if (excluido)
            zv::mensagens().informa(QStringLiteral("Telefone excluído com sucesso!"));
    }
    // Whatever the answer: the list again, on its first row.
    carregaLista();
    BtnMdPrimeiroClick();
    return excluido;
}

#include "moc_CdTelefone.cpp"
