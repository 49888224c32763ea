#include "receivables/juros/JurosReceber.h"

#include "frame/forms/CampoNumero.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receivables/juros/CalculoJuros.h"
#include "receivables/juros/cdRecJuros.h"
#include "receivables/receber/CdReceber.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

namespace zv::receber {

using namespace zv::contas;

namespace {

QList<QStringList> linhasAtraso(const QTableWidget* g)
{
    QList<QStringList> r;
    for (int i = 0; i < g->rowCount(); ++i) {
        QStringList l;
        for (int c = 0; c < g->columnCount(); ++c)
            l << (g->item(i, c) ? g->item(i, c)->text() : QString());
        r << l;
    }
    return r;
}

void mostraAtraso(QTableWidget* g, const QList<QStringList>& linhas)
{
    for (int i = 0; i < linhas.size() && i < g->rowCount(); ++i)
        for (int c = 0; c < linhas[i].size() && c < g->columnCount(); ++c) {
            if (!g->item(i, c))
                g->setItem(i, c, new QTableWidgetItem);
            g->item(i, c)->setText(linhas[i][c]);
        }
}

void calculaAtraso(TFrmReceber* t)
{
    QList<QStringList> linhas = linhasAtraso(t->StringGrid1);
    calculaGradeAtraso(linhas, numeroDoCampo(t->EdtJuros), numeroDoCampo(t->EdtMulta));
    mostraAtraso(t->StringGrid1, linhas);
}

int codigoDevedor(const TFrmReceber* t)
{
    return t->vcd_Pessoa_Baixa > 0 ? t->vcd_Pessoa_Baixa : t->EdtCdCredDeb->text().trimmed().toInt();
}

// The interest form for every overdue instalment of the debtor; the screen stays disabled meanwhile.
void abreFormJuros(TFrmReceber* t)
{
    OrigemJuros o;
    o.cdPessoa = codigoDevedor(t);
    o.nomeDevedor = PegaCampo(t->CbxCredDev->currentText(), QStringLiteral("|"), 1).trimmed();
    o.juros = t->EdtJuros->text();
    o.multa = t->EdtMulta->text();
    o.tela = t;
    QPointer<TFrmReceber> tela(t);
    o.aposSalvar = [tela] {
        if (tela)
            tela->AtualizaCampos();
    };
    t->setEnabled(false);
    auto* f = new TFrmCdRecJuros(o);
    f->mostra();
}

QVariant codigoOuNulo(const QLineEdit* e)
{
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? QVariant(v) : QVariant();
}

// "&Salvar Juros", Yes: the document as the grid shows it.
void salvaDocumento(TFrmReceber* t)
{
    if (VerificaPermissao(QStringLiteral("26"), QStringLiteral("A")) != QLatin1String("S"))
        return;
    JurosDocumento d;
    d.linhas = t->linhasGrade();
    const int invalida = linhaValoresInvalidos(d.linhas);
    if (invalida >= 0) {
        zv::mensagens().erro(QStringLiteral("Erro nos valores digitados!"));
        t->SgContas->setFocus();
        t->SgContas->setCurrentCell(invalida, cValor);
        return;
    }
    d.dsLancamento = t->EdtLancamento->text().trimmed();
    d.cdPessoa = codigoDevedor(t);
    d.dsStatus = t->vStatus;
    d.cdTipo = codigoOuNulo(t->EdtCdCust);
    d.cdComissao = codigoOuNulo(t->EdtCdFuncionario);
    d.valorDocumento = valorCelula(QString(t->EdtValor->text()).remove(QLatin1Char('.')));
    d.hoje = zv::db::Relogio::agoraEstacao().date();
    d.versao = t->versaoCarregada();
    d.recebidoCarregado = t->recebidoCarregado();
    try {
        if (!salvaJurosDocumento(TFrmReceber::db(), d))
            return;
    } catch (const std::exception& e) {
        zv::mensagens().erro(zv::db::mensagemDeFalha(e, QStringLiteral("Não foi possivel salvar os dados!\r")));
        t->BtnMdCancelar->click();
        return;
    }
    zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
    t->BtnMdCancelar->click();
}

} // namespace

bool saiTaxaJurosReceber(QWidget* tela, QLineEdit* taxa)
{
    auto* t = qobject_cast<TFrmReceber*>(tela);
    if (!t || (taxa != t->EdtJuros && taxa != t->EdtMulta))
        return false;
    // An empty or negative rate is 0; two decimals; the grid computed again.
    const double v = numeroDoCampo(taxa);
    mostraNumero(taxa, v > 0 ? v : 0.0);
    calculaAtraso(t);
    return true;
}

bool executaJurosReceber(QWidget* tela)
{
    auto* t = qobject_cast<TFrmReceber*>(tela);
    if (!t)
        return false;
    const QString caption = t->BtnConfirmar->text();
    if (caption == QLatin1String("&Juros / Multa") &&
        zv::mensagens().pergunta(QStringLiteral("Deseja calcular o juros com uma determinada data base?"))) {
        abreFormJuros(t);
        return true;
    }
    for (QPushButton* b : {t->BtnMdNovo, t->BtnMdSalvar, t->BtnMdBaixa, t->BtnMdAlterar, t->BtnMdExcluir})
        b->setEnabled(false);
    t->BtnMdCancelar->setEnabled(true);
    t->HabilitaJuros();
    if (caption == QLatin1String("&Juros / Multa")) {
        calculaAtraso(t);
        t->BtnConfirmar->setText(QStringLiteral("&Atualizar as parcelas"));
    } else if (caption == QLatin1String("&Atualizar as parcelas")) {
        QList<LinhaParcela> parcelas = t->linhasGrade();
        aplicaAtrasoNasParcelas(linhasAtraso(t->StringGrid1), parcelas, zv::db::Relogio::agoraEstacao().date());
        t->defineLinhasGrade(parcelas);
        t->BtnConfirmar->setText(QStringLiteral("&Salvar Juros"));
    } else if (caption == QLatin1String("&Salvar Juros")) {
        if (zv::mensagens().pergunta(
                QStringLiteral("Clique \"Sim\" caso deseja calcular os juros somente desta parcela ou,\n"
                               "Clique \"Não\" caso deseja calcular os juros de todas as parcelas em atraso?"))) {
            salvaDocumento(t);
        } else {
            // Cancel first: the form disables this screen, whose buttons then take no click.
            t->BtnMdCancelar->click();
            abreFormJuros(t);
        }
    }
    return true;
}

} // namespace zv::receber
