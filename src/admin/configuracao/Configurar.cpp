#include "admin/configuracao/Configurar.h"
#include "platform/db/Transacao.h"

#include "admin/configuracao/CamposConfiguracao.h"
#include "admin/configuracao/FerramentasConfiguracao.h"
#include "admin/configuracao/GravacaoConfiguracao.h"
#include "admin/configuracao/ModeloConfiguracao.h"
#include "admin/configuracao/PaginasConfiguracao.h"
#include "admin/configuracao/RegimeTributario.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/ColunasConfiguracao.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/Principal.h"
#include "frame/shell/RegistroTelas.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTreeWidget>

using namespace zv::admin::configuracao;
namespace cfg = zv::configuracao;

TFrmConfigurar::TFrmConfigurar(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmConfigurar"));
    setWindowTitle(QStringLiteral("Configurações do sistema"));
    for (QPushButton* b : {BtnMdNovo, BtnMdExcluir, BtnMdPrimeiro, BtnMdAnterior, BtnMdProximo, BtnMdUltimo, BtnMdImprimir})
        b->hide();
    PgCtrolMdCadastro->hide();
    // Browsing needs only the menu's view right; Alterar asks the change right of the same tag.
    m_paginas = new TPaginasConfiguracao(this);
    TreeView1 = m_paginas->arvore();
    LblTitulo = m_paginas->titulo();
    static_cast<QBoxLayout*>(layout())->insertWidget(0, m_paginas->centro(), 1);
    resize(1180, 600);
    ligaRegras();
}

QWidget* TFrmConfigurar::painel(int secao) const { return m_paginas->painel(secao); }

// --- Navigation ---

void TFrmConfigurar::mostraSecao(int no)
{
    if (no < 0 || no >= NosArvore)
        return;
    if (no == SHistorico) {
        // The alerts of a period, as the toolbar opens them; nothing while that window is open.
        const QString chave = QStringLiteral("ToolButton16");
        if (!TelaAberta(chave) && FormPrincipal)
            FormPrincipal->AbreTela(chave, FormPrincipal->findChild<QAction*>(chave));
        return;
    }
    m_paginas->pilha()->setCurrentWidget(m_paginas->painel(no));
    LblTitulo->setText(secoes()[no].legenda);
    if (TreeView1->currentItem() != TreeView1->topLevelItem(no)) {
        const QSignalBlocker bloqueio(TreeView1);
        TreeView1->setCurrentItem(TreeView1->topLevelItem(no));
    }
    if (Status == Alterar && TreeView1->hasFocus() == false)
        focaSecao();
}

// While editing, the keyboard starts in the section in view: its first field that takes input.
void TFrmConfigurar::focaSecao()
{
    QWidget* painel = m_paginas->pilha()->currentWidget();
    if (!painel)
        return;
    // The form's focus chain in tab order; the first of the panel's fields that takes input.
    QWidget* w = nextInFocusChain();
    for (int passos = 0; w && w != this && passos < 20000; ++passos, w = w->nextInFocusChain()) {
        if (!painel->isAncestorOf(w) || !w->isEnabled() || !w->isVisibleTo(painel) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly())
            continue;
        if (qobject_cast<QAbstractScrollArea*>(w) && !qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QTextEdit*>(w))
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

// --- Lists ---

void TFrmConfigurar::carregaCidades(QComboBox* combo, const QString& uf) { TPaginasConfiguracao::preencheCidades(combo, cidades(db(), uf)); }

void TFrmConfigurar::carregaListas()
{
    const QStringList ufs = estados(db());
    for (const char* nome : {"CbxEstado", "CbxUF_Cont"}) {
        auto* combo = w<QComboBox>(QLatin1String(nome));
        combo->clear();
        combo->addItems(ufs);
    }
    auto* cnae = w<QComboBox>(QStringLiteral("CbxCNAe"));
    cnae->clear();
    for (const auto& [descricao, codigo] : cnaes(db()))
        cnae->addItem(descricao, codigo);
    for (const auto& [nome, codigos] : {std::pair{"CbxPis", cstsEntradaPis(db())}, std::pair{"CbxCofins", cstsEntradaCofins(db())}}) {
        auto* combo = w<QComboBox>(QLatin1String(nome));
        combo->clear();
        combo->addItems(codigos);
    }
    carregaCidades(w<QComboBox>(QStringLiteral("CbxCidade")), QStringLiteral("SE"));
    carregaCidades(w<QComboBox>(QStringLiteral("CbxCidade_Cont")), QStringLiteral("SE"));
}

// --- Life cycle ---

void TFrmConfigurar::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    carregaListas();
    CarregaConfiguracao();
    mostraSecao(SEmpresa);
    DesabilitaEdicao();
    TreeView1->setFocus();
}

// Becoming the active child window again (after another one was): the company data is read
// afresh and the screen returns to browse mode. Coming back from a dialog is no activation.
void TFrmConfigurar::showEvent(QShowEvent* e)
{
    TFrmMdCadastro::showEvent(e);
    QMdiSubWindow* janela = janelaMdi();
    if (!janela || !janela->mdiArea() || m_vigiaAtivacao)
        return;
    m_vigiaAtivacao = true;
    m_ultimaAtiva = janela;
    connect(janela->mdiArea(), &QMdiArea::subWindowActivated, this, zv::guardado(this, [this, janela](QMdiSubWindow* ativa) {
                if (!ativa)
                    return;
                const bool voltou = ativa == janela && m_ultimaAtiva != janela;
                m_ultimaAtiva = ativa;
                if (voltou) {
                    CarregaDadosEmpresa();
                    DesabilitaEdicao();
                }
            }));
}

QSqlRecord TFrmConfigurar::carregaContabilista()
{
    const QSqlRecord r = leContabilista(db());
    const auto valor = [&r](const QString& coluna) { return r.value(coluna).toString(); };
    for (const CampoContabilista& k : camposContabilista())
        w<QLineEdit>(k.controle)->setText(valor(k.coluna));
    auto* uf = w<QComboBox>(QStringLiteral("CbxUF_Cont"));
    uf->setCurrentIndex(uf->findText(valor(QStringLiteral("DSUF"))));
    if (!valor(QStringLiteral("DSUF")).isEmpty())
        carregaCidades(w<QComboBox>(QStringLiteral("CbxCidade_Cont")), valor(QStringLiteral("DSUF")));
    w<QComboBox>(QStringLiteral("CbxCidade_Cont"))->setCurrentText(valor(QStringLiteral("DSCIDADE")));
    w<QLineEdit>(QStringLiteral("EdtCodMun_Cont"))->setText(valor(QStringLiteral("COD_MUN")));
    return r;
}

// The company data, read afresh each time the screen becomes the active window again.
// The row is read as stored now, another station's changes included (the settings in force follow).
void TFrmConfigurar::CarregaDadosEmpresa()
{
    // The page and the copy its save compares with, of one read.
    const zv::db::LeituraUnica leitura(db());
    m_carregando = true;
    const auto fim = qScopeGuard([this] { m_carregando = false; });
    const QSqlRecord r = ConfiguracaoLoja().carrega(db())->linha();
    QStringList lidas{QStringLiteral("dsInscricao")};
    for (const CampoTela& f : campos()) {
        if (f.secao != SEmpresa && f.secao != SNDG && f.coluna != QLatin1String("IESubsTributaria"))
            continue;
        if (f.coluna == QLatin1String("dsCidade"))
            carregaCidades(w<QComboBox>(QStringLiteral("CbxCidade")), r.value(QStringLiteral("dsUf")).toString());
        m_paginas->carregaCampo(f, r.indexOf(f.coluna) < 0 ? QVariant() : r.value(f.coluna));
        lidas << f.coluna;
    }
    w<QLineEdit>(QStringLiteral("EdtIENDG"))->setText(r.value(QStringLiteral("dsInscricao")).toString());
    cnaeDoCodigo();
    renovaCopia(m_copia, r, m_paginas->estado(), lidas);
}

void TFrmConfigurar::CarregaConfiguracao()
{
    // The pages, the accountant, the counters and the copy the save compares with, of one read.
    const zv::db::LeituraUnica leitura(db());
    m_carregando = true;
    const auto fim = qScopeGuard([this] { m_carregando = false; });
    const QSqlRecord contabilista = carregaContabilista();
    const QSqlRecord r = ConfiguracaoLoja().carrega(db())->linha();
    const auto valor = [&r](const QString& coluna) {
        const int i = r.indexOf(coluna);
        return i < 0 ? QVariant() : r.value(i);
    };
    // The company's city list is the stored state's.
    carregaCidades(w<QComboBox>(QStringLiteral("CbxCidade")), valor(QStringLiteral("dsUf")).toString());

    for (const CampoTela& f : campos())
        m_paginas->carregaCampo(f, valor(f.coluna));
    w<QLineEdit>(QStringLiteral("EdtIENDG"))->setText(valor(QStringLiteral("dsInscricao")).toString());
    w<QLineEdit>(QStringLiteral("EdtMunicipio"))->setText(valor(QStringLiteral("Codigo_Municipio")).toString());
    cnaeDoCodigo();
    aplicaRegrasDeExibicao();
    m_copia = copiaCarregada(db(), r, contabilista, m_paginas->estado());
}

// --- Modes ---

void TFrmConfigurar::HabilitaCampos(bool habilita)
{
    // Every field of the sections but the fixed ones and the tools: edits writable, boxes,
    // groups and lists enabled.
    QWidget* ferramentas = m_paginas->ferramentas();
    for (QWidget* host : m_paginas->conteudos()) {
        if (!host)
            continue;
        for (QWidget* x : host->findChildren<QWidget*>()) {
            if (campoFixo(x) || (ferramentas && ferramentas->isAncestorOf(x)))
                continue;
            if (auto* e = qobject_cast<QLineEdit*>(x)) {
                if (qobject_cast<QComboBox*>(e->parentWidget()))
                    continue;
                travaTexto(e, !habilita);
            } else if (qobject_cast<QPlainTextEdit*>(x)) {
                travaTexto(x, !habilita);
            } else if (qobject_cast<QAbstractButton*>(x) || qobject_cast<QComboBox*>(x)) {
                if (!qobject_cast<QRadioButton*>(x))
                    x->setEnabled(habilita);
            } else if (qobject_cast<TGrupoOpcoes*>(x)) {
                x->setEnabled(habilita);
            }
        }
    }
    if (!habilita)
        return;
    // Edit-mode exceptions: fields that follow others, the regime, or the technician.
    for (const auto& [nome, habilitado] : habilitacaoAoEditar(m_paginas->estado(), m_copia.linha.value(QStringLiteral("tpEmpresa")).toString()))
        w(nome)->setEnabled(habilitado);
    if (!w<QCheckBox>(QStringLiteral("CbxUsaDelivery"))->isChecked())
        w<QCheckBox>(QStringLiteral("CbxComanda"))->setChecked(false);
    w<TGrupoOpcoes>(QStringLiteral("RgComissao"))->habilitaItem(1, false);
}

void TFrmConfigurar::HabilitaEdicao()
{
    HabilitaCampos(true);
    BtnMdSalvar->setEnabled(true);
    BtnMdCancelar->setEnabled(true);
    BtnMdAlterar->setEnabled(false);
}

void TFrmConfigurar::DesabilitaEdicao()
{
    HabilitaCampos(false);
    auto* nfc = w<QCheckBox>(QStringLiteral("ckbNumeroNotaConsumidor"));
    nfc->setChecked(false);
    w<QLineEdit>(QStringLiteral("edtNumNotaConsumidor"))->clear();
    w<QComboBox>(QStringLiteral("CbxSerie"))->setCurrentIndex(-1);
    for (const Contador& k : contadores())
        w(k.edit)->setEnabled(false);
    w(QStringLiteral("CbxSerie"))->setEnabled(false);
    for (const char* nome : {"EdtSenha", "EdtSenha2"})
        w<QLineEdit>(QLatin1String(nome))->clear();
    // The certificate name opened by the technician's password locks again.
    fixaCampo(w(QStringLiteral("EdtCertificado")), Qt::ClickFocus);
    Status = Padrao;
    BtnMdSalvar->setEnabled(false);
    BtnMdCancelar->setEnabled(false);
    BtnMdAlterar->setEnabled(true);
}

void TFrmConfigurar::BtnMdAlterarClick()
{
    TFrmMdCadastro::BtnMdAlterarClick();
    if (Status == Alterar) {
        HabilitaEdicao();
        focaSecao();
    }
}

void TFrmConfigurar::Help1Click()
{
    TFrmMdCadastro::Help1Click();
    AbreAjuda(42);
}

void TFrmConfigurar::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    CarregaConfiguracao();
    DesabilitaEdicao();
}

// --- Save ---

bool TFrmConfigurar::ValidaCampos()
{
    const std::optional<Recusa> recusa = confere(db(), m_paginas->estado());
    if (!recusa)
        return true;
    if (recusa->secao >= 0)
        mostraSecao(recusa->secao);
    QWidget* campo = w(recusa->controle);
    switch (recusa->tipo) {
    case Recusa::Tipo::Obrigatorio:
        zv::mensagens().avisa(MensagemCampoObrigatorio(campo));
        break;
    case Recusa::Tipo::Informacao:
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, recusa->mensagem);
        break;
    case Recusa::Tipo::Aviso:
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, recusa->mensagem, QStringLiteral("Atenção"));
        break;
    }
    if (auto* e = qobject_cast<QLineEdit*>(campo); e && recusa->seleciona)
        e->selectAll();
    campo->setFocus();
    return false;
}

std::optional<QPair<int, int>> TFrmConfigurar::perguntaRegime()
{
    auto* rg = w<TGrupoOpcoes>(QStringLiteral("rgTpEmpresa"));
    const cfg::Coluna* tpEmpresa = cfg::coluna(QStringLiteral("tpEmpresa"));
    const int mostrado = tpEmpresa ? cfg::item(*tpEmpresa, m_copia.linha.value(tpEmpresa->nome)) : -1;
    const int novo = rg->ItemIndex();
    // Only a regime the user changed is switched, from the regime stored now; with the invoice type
    // "0" the letter is stored and no registry rewritten.
    if (novo < 0 || novo == mostrado)
        return std::nullopt;
    const auto guardada = ConfiguracaoLoja().carrega(db());
    const int antigo = zv::admin::regime::itemDaLetra(guardada->texto(QStringLiteral("tpEmpresa")));
    if (novo == antigo || antigo != mostrado || guardada->texto(QString::fromLatin1(zv::configuracao::nome::TipoNota)) == QLatin1String("0"))
        return std::nullopt;
    const bool confirma =
        zv::mensagens().pergunta(QStringLiteral("Tem certeza que deseja alterar o Regime Tributário da Empresa? \nEsta "
                                                "alteração mudará os campos relativos a Tributação de todos seus produtos. "
                                                "Continuar a alteração?"))
        && zv::mensagens().pergunta(QStringLiteral("Esta alteração de Regime Tributário fará uma grande alteração nos seus "
                                                   "cadastros, continuar?"));
    if (!confirma) {
        rg->setItemIndex(mostrado);
        regimeClick(mostrado);
        return std::nullopt;
    }
    // Leaving the simplified regime zeroes its credit rate.
    if (zv::admin::regime::blocos(antigo, novo).contains(QLatin1Char('B')))
        w<QLineEdit>(QStringLiteral("edtBsCalcICMS"))->setText(QStringLiteral("0.00"));
    return qMakePair(antigo, novo);
}

QVariant TFrmConfigurar::Salva()
{
    // Every question before the transaction, each about a change the user made: the consumption
    // box he turned off, the regime he chose.
    bool zera = false;
    const cfg::Coluna* consumo = cfg::coluna(QString::fromLatin1(zv::configuracao::nome::TipoItemConsumo));
    if (!w<QCheckBox>(QStringLiteral("chkbxConsumo"))->isChecked() && consumo
        && cfg::marcado(*consumo, m_copia.linha.value(consumo->nome)))
        zera = zv::mensagens().pergunta(QStringLiteral("Deseja zerar o estoque dos produtos de uso e consumo?"));
    const std::optional<QPair<int, int>> troca = perguntaRegime();

    // The values are read from the fields before the transaction; the save sees no widget.
    DadosConfiguracao dados = dadosDaTela(m_paginas->estado());
    dados.zeraConsumo = zera;
    dados.trocaRegime = troca;
    dados.cdUsuario = EstadoLogin().cdUsuario;
    dados.codigoUsuario = EstadoLogin().codigoUsuario();
    QStringList depois;
    QString falha;
    bool vencida = false;
    try {
        depois = gravaConfiguracao(db(), m_copia, dados);
    } catch (const zv::db::CopiaVencida& e) {
        vencida = true;
        falha = zv::mensagemDe(e);
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmConfigurar.BtnMdSalvarClick"), zv::detalheDe(e));
        falha = zv::mensagemDe(e);
    }
    if (falha.isEmpty()) {
        for (const QString& m : std::as_const(depois))
            zv::mensagens().informa(m);
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Alteração Ok!"), QStringLiteral("Informação"));
    } else if (vencida) {
        // Another station's change: said as it is, and the screen shows what is stored now.
        zv::mensagens().avisa(falha);
        TFrmMdCadastro::BtnMdCancelarClick();
    } else {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro, QStringLiteral("Não foi possivel alterar os dados! ") + falha,
                               QStringLiteral("Informação"));
        TFrmMdCadastro::BtnMdCancelarClick();
    }
    CarregaConfiguracao();
    DesabilitaEdicao();
    // The new values apply at once: the login copy is refreshed from the stored row.
    EstadoLogin().carregaConfiguracao(db());
    return 1;
}

QString TFrmConfigurar::xmlAuditoria(const QSqlDatabase& db) { return zv::admin::configuracao::xmlAuditoria(db); }

#include "moc_Configurar.cpp"
