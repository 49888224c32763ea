#include "people/parametros/CadastroParametro.h"

#include "frame/data/DModulo.h"
#include "platform/core/Erro.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace zv::cadastros {

QString textoFiltro(const QString& texto, int limite)
{
    const QString p = texto + QLatin1Char('%');
    return limite > 0 ? p.left(limite) : p;
}

} // namespace zv::cadastros

// --- TFrmCdParametro ---

TFrmCdParametro::TFrmCdParametro(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] {
        const QSqlRecord colunas = ADOQryConsulta->record();
        for (const QString& c : m_ocultas) {
            const int i = colunas.indexOf(c);
            if (i >= 0)
                DBGrid1->setColumnHidden(i, true);
        }
    });
}

QLineEdit* TFrmCdParametro::campoDados(const char* nome, int tamanho, const QString& dica)
{
    auto* e = new QLineEdit(TBSheetMdCadastroDados);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    e->setToolTip(dica);
    return e;
}

QLabel* TFrmCdParametro::rotuloDados(const char* nome, const QString& texto, QWidget* campo)
{
    auto* l = new QLabel(texto, TBSheetMdCadastroDados);
    l->setObjectName(QString::fromLatin1(nome));
    l->setBuddy(campo);
    return l;
}

int TFrmCdParametro::largura(const QWidget* w, int caracteres)
{
    return w->fontMetrics().horizontalAdvance(QString(caracteres, QLatin1Char('M'))) * 3 / 4 + 16;
}

void TFrmCdParametro::escondeColunas(const QStringList& colunas) { m_ocultas = colunas; }

bool TFrmCdParametro::mostraFalhaGravacao(bool inclusao, const std::exception& e, const QString& falhaAlteracao)
{
    if (TADOMinhasConnections::TrataConexaoPerdida())
        return false;
    if (inclusao) {
        // An empty required field has the last word, and what was typed stays.
        if (!CamposObrigatorios(TBSheetMdCadastroDados))
            return false;
        zv::mensagens().avisa(QStringLiteral("Inclusão cancelada\n") + zv::mensagemDe(e));
        BtnMdCancelarClick();
    } else {
        BtnMdCancelarClick();
        zv::mensagens().informa(falhaAlteracao);
    }
    AtualizaConsulta();
    return true;
}
