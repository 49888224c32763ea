/*
 * Registry screen for the rates in the Aliquotas table, where dsFlag "C" marks ICMS and "S" marks
 * ISS. The list shows one kind at a time, chosen in RgSituacao, while RGSituacaoDados holds the
 * kind of the record on the data page. CarregaCampos keeps the row both as read and as shown, and
 * Salva hands that pair to the update together with what the page holds now. The reduced rate is
 * not typed: calculaReduzida derives it again on field exits, on a change of situation and during
 * validation. ValidaCampos has to pass before Salva, because linhaDaTela turns unreadable numbers
 * into zero.
 */
#include "fiscal/registros/CdAliquota.h"

#include "fiscal/registros/RegrasRegistros.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace R = zv::fiscal::registros;

TextosGravacao textosGravacaoAliquota(const QString& origemErro)
{
    // The last text is the origin written to the error log, used only when an insert throws.
    return {QStringLiteral("Inclusão Cancelada!"), QStringLiteral("Não foi possivel alterar estes dados!"), origemErro};
}

TextosExclusao textosExclusaoAliquota()
{
    // One refusal serves both outcomes, so a rate in use and a delete that failed give the user
    // the same warning.
    const AvisoExclusao recusa{QStringLiteral("Você não pode excluir esta aliquota!"), true};
    return {QStringLiteral("Confirma a exclusão desta alíquota?"), QStringLiteral("Aliquota excluída com sucesso!"), recusa, recusa};
}

TFrmCdAliquota::TFrmCdAliquota(QWidget* parent)
    : TFrmCdFiscal(parent)
{
    setObjectName(QStringLiteral("FrmCdAliquota"));
    setWindowTitle(QStringLiteral("Cadastro de alíquotas tributárias dos produtos"));

    // The situation filter takes the place of the filter field and text.
    PnlMdConsulta->hide();
    RgSituacao = new TGrupoOpcoes(QStringLiteral("RgSituacao"), QStringLiteral("Aliquota interna de"),
                                  {QStringLiteral("ICMS"), QStringLiteral("ISS")}, TBSheetMdCadastroConsulta);
    RgSituacao->setToolTip(QStringLiteral("Filtrar as alíquotas de produtos (ICMS) ou serviços (ISS)"));
    // Chosen before the click is connected and before FormCreate lists, so the first listing
    // already has a situation to filter by.
    RgSituacao->setItemIndex(0);
    // The cast needs the list page to have a QVBoxLayout; position 0 puts the filter above the
    // list.
    static_cast<QVBoxLayout*>(TBSheetMdCadastroConsulta->layout())->insertWidget(0, RgSituacao, 0, Qt::AlignLeft);
    connect(RgSituacao, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { AtualizaConsulta(); }));

    // Has to come before defineChave, which stores the field pointers created in it.
    montaDados();
    defineCampoChave(QStringLiteral("dsCodTributacao"));
    // One title for each column of the SELECT in MontaConsulta, in the same order. dsFlag has its
    // title too although it is hidden, so a column added there needs one at the same place here.
    defineTitulos({QStringLiteral("Código"), QStringLiteral("Alíquota"), QStringLiteral("Alíquota FCP"),
                   QStringLiteral("Situacao"), QStringLiteral("Redução"), QStringLiteral("Alíquota Reduzida")});
    escondeColunas({QStringLiteral("dsFlag")});
    definePermissao(QStringLiteral("108"));
    // The code and the situation are given once: a change keeps both.
    defineChave({EdtCodigo, RGSituacaoDados}, EdtCodigo, EdtAliquota);
    listaAoCriar(true);
    // Comes after defineChave so that the key fields are locked along with the rest of the page.
    HabilitaCampos(false);
}

void TFrmCdAliquota::montaDados()
{
    auto* banner = new QLabel(
        QStringLiteral("Estas alíquotas servem de referência para as vendas dentro do seu estado. Caso seu estado possua "
                       "alíquotas de FCP(Fundo de Combate a Pobreza), cadastre a mesma no campo ao lado. Exemplo: Aliquota "
                       "de ICMS interna de 18%, ficará assim (16% + 2% de FCP)."),
        TBSheetMdCadastroDados);
    banner->setObjectName(QStringLiteral("LblAviso"));
    banner->setWordWrap(true);
    banner->setFrameShape(QFrame::StyledPanel);

    RGSituacaoDados = new TGrupoOpcoes(QStringLiteral("RGSituacaoDados"), QString(), {QStringLiteral("ICMS"), QStringLiteral("ISS")},
                                       TBSheetMdCadastroDados);
    RGSituacaoDados->setItemIndex(0);
    EdtCodigo = campoDados("EdtCodigo", 2, QStringLiteral("Código da alíquota"));
    limitaAColuna(EdtCodigo, QStringLiteral("Aliquotas"), QStringLiteral("dsCodTributacao"));
    // Replaces the two-character width set by campoDados with room for four.
    EdtCodigo->setMinimumWidth(largura(EdtCodigo, 4));
    const QString tabela = QStringLiteral("Aliquotas");
    EdtAliquota = campoNumero("EdtAliquota", tabela, QStringLiteral("vlValor"), 2, QStringLiteral("Alíquota interna"));
    EdtAliquotaFCP = campoNumero("EdtAliquotaFCP", tabela, QStringLiteral("vlAliqFCP"), 2,
                                 QStringLiteral("Alíquota do Fundo de Combate a Pobreza"));
    EdtReducao = campoNumero("EdtReducao", tabela, QStringLiteral("nrReducao"), 4, QStringLiteral("Redução da base de cálculo do ICMS"));
    EdtReducao->setText(QStringLiteral("0,0000"));
    EdtAliquotaReduzida = campoNumero("EdtAliquotaReduzida", tabela, QStringLiteral("vlAliquotaReduzida"), 2,
                                      QStringLiteral("Alíquota após a redução da base"));
    // Its content comes from calculaReduzida, so it takes no focus and tabbing passes over it.
    fixaCampo(EdtAliquotaReduzida, Qt::NoFocus);
    pintaCampoCalculado(EdtAliquotaReduzida);
    for (QWidget* w : {static_cast<QWidget*>(EdtCodigo), static_cast<QWidget*>(EdtAliquota),
                       static_cast<QWidget*>(EdtAliquotaFCP), static_cast<QWidget*>(EdtReducao),
                       static_cast<QWidget*>(EdtAliquotaReduzida)})
        MarcaObrigatorio(w);

    auto* legenda = new QGroupBox(QStringLiteral("Código de alíquotas especiais"), TBSheetMdCadastroDados);
    legenda->setObjectName(QStringLiteral("GbxEspeciais"));
    auto* l = new QVBoxLayout(legenda);
    for (const QString& linha : {QStringLiteral("FF --> Substituição tributária"), QStringLiteral("II --> Isenção de ICMS"),
                                 QStringLiteral("NN --> Não incidência  de ICMS")})
        l->addWidget(new QLabel(linha, legenda));

    // Kept in a member because mostraSituacao rewrites this caption when the situation changes.
    LblAliquota = rotuloDados("LblAliquota", QStringLiteral("Alíquota ICMS ( % )"), EdtAliquota);
    auto* g = new QGridLayout(TBSheetMdCadastroDados);
    g->addWidget(banner, 0, 0, 1, 5);
    g->addWidget(RGSituacaoDados, 1, 0, 1, 2, Qt::AlignLeft);
    g->addWidget(rotuloDados("LblCodigo", QStringLiteral("Código Alíquota"), EdtCodigo), 2, 0);
    g->addWidget(LblAliquota, 2, 1);
    g->addWidget(rotuloDados("LblAliquotaFCP", QStringLiteral("Alíquota FCP ( % )"), EdtAliquotaFCP), 2, 2);
    g->addWidget(EdtCodigo, 3, 0, Qt::AlignLeft);
    g->addWidget(EdtAliquota, 3, 1, Qt::AlignLeft);
    g->addWidget(EdtAliquotaFCP, 3, 2, Qt::AlignLeft);
    g->addWidget(rotuloDados("LblReducao", QStringLiteral("Redução de ICMS ( % )"), EdtReducao), 4, 0);
    g->addWidget(rotuloDados("LblAliquotaReduzida", QStringLiteral("Alíquota Reduzida ( % )"), EdtAliquotaReduzida), 4, 1);
    g->addWidget(EdtReducao, 5, 0, Qt::AlignLeft);
    g->addWidget(EdtAliquotaReduzida, 5, 1, Qt::AlignLeft);
    g->addWidget(legenda, 6, 0, 1, 3, Qt::AlignLeft);
    g->setColumnStretch(4, 1);
    g->setRowStretch(7, 1);

    // The situation decides both the caption and whether a reduction applies, so the two are
    // refreshed together.
    connect(RGSituacaoDados, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] {
        mostraSituacao();
        calculaReduzida();
    }));
    aoSair(EdtAliquota, [this] {
        // Empty is refused here rather than read as zero. The reduced rate is worked out only from
        // an accepted number, after the text has been put in its two-decimal form.
        if (auto n = numeroDoCampo(EdtAliquota, false)) {
            EdtAliquota->setText(R::formataNumero(*n, 2));
            calculaReduzida();
        }
    });
    aoSair(EdtAliquotaFCP, [this] {
        // Read without a message: an empty, unreadable or negative text simply becomes 0,00, while
        // a typed 2 becomes 2,00.
        const auto n = numeroLido(EdtAliquotaFCP);
        EdtAliquotaFCP->setText(R::formataNumero(n && *n > zv::Currency() ? *n : zv::Currency(), 2));
    });
    aoSair(EdtReducao, [this] {
        // Filling in the zero first means an emptied reduction ends as 0,0000 and the reduced rate
        // is worked out again.
        if (EdtReducao->text().trimmed().isEmpty())
            EdtReducao->setText(QStringLiteral("0"));
        if (auto n = numeroDoCampo(EdtReducao)) {
            EdtReducao->setText(R::formataNumero(*n, 4));
            calculaReduzida();
        }
    });
}

void TFrmCdAliquota::FormActivate()
{
    // The focus moves to the filter only when the list page was brought back; a record being typed
    // keeps its own focus.
    if (voltaParaLista())
        RgSituacao->setFocus();
}

void TFrmCdAliquota::Help1Click() { AbreAjuda(11); }

void TFrmCdAliquota::MontaConsulta(zv::db::Consulta& consulta, int, const QString&)
{
    consulta.prepara(QStringLiteral("SELECT dsCodTributacao, vlValor, vlAliqFCP, dsFlag, nrReducao, vlAliquotaReduzida "
                                    "FROM Aliquotas WHERE dsFlag = :Parametro ORDER BY dsCodTributacao"));
    // Only index 1 lists ISS; the first option, or no choice at all, lists ICMS.
    consulta.param(QStringLiteral("Parametro"), RgSituacao->ItemIndex() == 1 ? QStringLiteral("S") : QStringLiteral("C"));
}

void TFrmCdAliquota::CarregaCampos()
{
    // Goes through a four-decimal Currency before formatting, so the text does not carry the noise
    // of the double.
    const auto numero = [this](const char* coluna, int casas) {
        return R::formataNumero(zv::Currency::paraQuatroCasas(valorAtual(QString::fromLatin1(coluna)).toDouble()), casas);
    };
    const auto lido = [this](const char* coluna) { return valorAtual(QString::fromLatin1(coluna)).toDouble(); };
    // Holds the values exactly as read, without the rounding of the fields.
    R::LinhaAliquota& lida = m_carregada.lida;
    lida.codigo = texto(valorAtual(QStringLiteral("dsCodTributacao")));
    lida.flag = valorAtual(QStringLiteral("dsFlag")).toString();
    lida.valor = lido("vlValor");
    lida.fcp = lido("vlAliqFCP");
    lida.reducao = lido("nrReducao");
    lida.reduzida = lido("vlAliquotaReduzida");
    EdtCodigo->setText(lida.codigo);
    EdtAliquota->setText(numero("vlValor", 2));
    EdtAliquotaFCP->setText(numero("vlAliqFCP", 2));
    EdtAliquotaReduzida->setText(numero("vlAliquotaReduzida", 2));
    EdtReducao->setText(numero("nrReducao", 4));
    RGSituacaoDados->setItemIndex(lida.flag == QLatin1String("S") ? 1 : 0);
    mostraSituacao();
    // Taken last, because linhaDaTela reads the filled page, situation included. A stored rate of
    // 7.1234 is kept as 7.1234 in `lida` but shows as 7,12 and is 7.12 in `mostrada`, so a
    // difference made by the display can be told from one typed by the user.
    m_carregada.mostrada = linhaDaTela();
}

void TFrmCdAliquota::NovoRegistro()
{
    // Drops the pair of the record loaded before, so that nothing of it is left behind in an
    // insert.
    m_carregada = {};
    EdtAliquota->setText(QStringLiteral("0,00"));
    EdtAliquotaFCP->setText(QStringLiteral("0,00"));
    EdtAliquotaReduzida->setText(QStringLiteral("0,00"));
    EdtReducao->setText(QStringLiteral("0,0000"));
    // A situation already chosen is kept; ICMS is set only when the group has none.
    if (RGSituacaoDados->ItemIndex() < 0)
        RGSituacaoDados->setItemIndex(0);
    mostraSituacao();
    EdtCodigo->setFocus();
}

void TFrmCdAliquota::mostraSituacao()
{
    LblAliquota->setText(RGSituacaoDados->ItemIndex() == 1 ? QStringLiteral("Alíquota ISS ( % ) *")
                                                           : QStringLiteral("Alíquota ICMS ( % ) *"));
}

void TFrmCdAliquota::calculaReduzida()
{
    const auto aliquota = numeroLido(EdtAliquota);
    const auto reducao = numeroLido(EdtReducao);
    // Starts as zero and stays so for ISS, or while the rate or the reduction cannot be read, so
    // the page then shows 0,00 instead of an outdated result. Reading through numeroLido keeps
    // this silent while the user is still typing.
    zv::Currency reduzida;
    if (RGSituacaoDados->ItemIndex() == 0 && aliquota && reducao)
        reduzida = R::aliquotaReduzida(*aliquota, *reducao);
    EdtAliquotaReduzida->setText(R::formataNumero(reduzida, 2));
}

// Runs the cheap page checks first and the database query last, stopping at the first refusal so
// that the user gets one message at a time. The order matters: the numbers must be readable before
// the reduced rate is derived, and that rate must be current before the rules judge the row.
bool TFrmCdAliquota::ValidaCampos()
{
    if (EdtCodigo->text().size() < 2) {
        zv::mensagens().informa(QStringLiteral("O código da alíquota tem que ter necessariamente dois caracteres!"));
        return false;
    }
    if (Status == Novo && !CamposObrigatorios(TBSheetMdCadastroDados))
        return false;
    // numeroDoCampo has already shown the message and moved the focus when it answers nothing. An
    // empty field passes here as zero; on an insert the required-field check above comes first.
    for (QLineEdit* e : {EdtAliquota, EdtAliquotaFCP, EdtReducao})
        if (!numeroDoCampo(e))
            return false;
    // The reduced rate follows what is on the page now, whatever the list shows.
    calculaReduzida();
    if (const auto recusa = R::recusaAliquota(linhaDaTela(), false)) {
        // Points the refusal at the edit it concerns; a rule that names neither the reduction nor
        // the FCP goes to the rate.
        QLineEdit* campo = recusa->campo == R::CampoAliquota::Reducao ? EdtReducao
                           : recusa->campo == R::CampoAliquota::Fcp   ? EdtAliquotaFCP
                                                                      : EdtAliquota;
        return recusaCampo(campo, recusa->mensagem, true);
    }
    if (Status == Novo) {
        // The lookup goes by code alone, so a code is unique across both situations: if "18"
        // exists as ISS, an ICMS "18" is refused, even though the list filtered by ICMS does not
        // show it. The message says which kind holds it. A change skips this, as its code is
        // locked.
        if (const auto flag = R::flagAliquota(db(), EdtCodigo->text()))
            return recusaCampo(EdtCodigo, *flag == QLatin1String("S")
                                              ? QStringLiteral("Essa alíquota já fora cadastrada anteriormente como ISS.")
                                              : QStringLiteral("Essa alíquota já fora cadastrada anteriormente como ICMS."));
    }
    return true;
}

R::LinhaAliquota TFrmCdAliquota::linhaDaTela() const
{
    R::LinhaAliquota a;
    a.codigo = EdtCodigo->text();
    a.flag = RGSituacaoDados->ItemIndex() == 1 ? QStringLiteral("S") : QStringLiteral("C");
    // The four numbers come from the text of the fields, so they carry the decimals shown there,
    // and a field that cannot be read gives zero.
    a.valor = numeroGravado(EdtAliquota);
    a.fcp = numeroGravado(EdtAliquotaFCP);
    a.reducao = numeroGravado(EdtReducao);
    a.reduzida = numeroGravado(EdtAliquotaReduzida);
    return a;
}

QVariant TFrmCdAliquota::Salva()
{
    const bool inclusao = Status == Novo;
    // Copied once before the write, so the insert, the change and the returned code all work from
    // the same values.
    const R::LinhaAliquota a = linhaDaTela();
    const bool gravou = gravaRegistro(
        inclusao, [&] { R::incluiAliquota(a); },
        [&] {
            // A change counts as written unless this throws; gravaRegistro then sorts the
            // exception into an outdated copy, a lost connection or a plain failure.
            R::alteraAliquota(m_carregada, a);
            return true;
        },
        textosGravacaoAliquota(QStringLiteral("TFrmCdAliquota.BtnMdSalvarClick")));
    // Answers the key of the saved row: the typed code for an insert, the loaded one for a change.
    return gravou ? QVariant(inclusao ? a.codigo : m_carregada.lida.codigo) : QVariant();
}

bool TFrmCdAliquota::Exclui()
{
    // The code comes from the current row of the list, not from the edit, and is read before the
    // question is asked, so the row confirmed is the row deleted.
    const QString codigo = texto(valorAtual(QStringLiteral("dsCodTributacao")));
    return excluiRegistro(textosExclusaoAliquota(), [&] { return R::excluiAliquota(codigo); }, EdtCodigo);
}

#include "moc_CdAliquota.cpp"
