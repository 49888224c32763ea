/*
 * Gives the parameter screens their shared parts: the two halves of a text filter, builders for
 * the data page and the handling of failed saves. textoFiltro makes the value and filtroLista the
 * condition, and a query needs both under the same parameter name. mostraFalhaGravacao and
 * avisaJaExcluido show their message and read the list again, except where the save's input is
 * left in place.
 */
#include "people/parametros/CadastroParametro.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/FiltroTexto.h"

#include "frame/data/DModulo.h"
#include "frame/forms/PecasCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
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
#include <QTableView>
#include <QVBoxLayout>

namespace zv::cadastros {

QString textoFiltro(const QString& texto, int limite)
{
    const QString p = texto + QLatin1Char('%');
    // The cut counts the appended "%". With a limit of 40, 39 typed characters keep it, while 40
    // typed characters push it out and the value no longer ends in a wildcard.
    return zv::db::padraoBusca(limite > 0 ? p.left(limite) : p, zv::db::Busca::Padrao);
}

QString filtroLista(const QString& coluna, const QString& parametro)
{
    // Only the SQL is taken; the caller binds the value itself.
    return zv::db::filtroTexto(coluna, parametro, {}, zv::db::Busca::Padrao).sql;
}

} // namespace zv::cadastros

// --- TFrmCdParametro ---

TFrmCdParametro::TFrmCdParametro(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    // The function reads m_ocultas when it is called, so a screen can call escondeColunas after
    // this constructor has run.
    OcultaColunasListadas(ADOQryConsulta, DBGrid1, [this] { return m_ocultas; });
}

QLineEdit* TFrmCdParametro::campoDados(const char* nome, int tamanho, const QString& dica)
{
    auto* e = new QLineEdit(TBSheetMdCadastroDados);
    e->setObjectName(QString::fromLatin1(nome));
    // Zero leaves the edit's own default limit in place.
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    e->setToolTip(dica);
    return e;
}

QLabel* TFrmCdParametro::rotuloDados(const char* nome, const QString& texto, QWidget* campo)
{
    return RotuloCampo(TBSheetMdCadastroDados, nome, texto, campo);
}

int TFrmCdParametro::largura(const QWidget* w, int caracteres) { return LarguraCaracteres(w, caracteres); }

void TFrmCdParametro::escondeColunas(const QStringList& colunas) { m_ocultas = colunas; }

bool TFrmCdParametro::mostraFalhaGravacao(bool inclusao, const std::exception& e, const QString& falhaAlteracao)
{
    // A copy another station made stale: said so, and the record as stored shown.
    if (trataCopiaVencida(e))
        return true;
    if (TADOMinhasConnections::TrataConexaoPerdida())
        return false;
    if (inclusao) {
        // An empty required field has the last word, and what was typed stays.
        if (!CamposObrigatorios(TBSheetMdCadastroDados))
            return false;
        // The reason is shown before the cancel, while the typed values are still in the boxes; a
        // change is cancelled first.
        zv::mensagens().avisa(QStringLiteral("Inclusão cancelada\n") + zv::mensagemDe(e));
        BtnMdCancelarClick();
    } else {
        BtnMdCancelarClick();
        zv::mensagens().informa(falhaAlteracao);
    }
    AtualizaConsulta();
    return true;
}

void TFrmCdParametro::avisaJaExcluido(const QString& registro)
{
    zv::mensagens().avisa(zv::db::mensagemCopiaExcluida(registro));
    AtualizaConsulta();
}

#include "moc_CadastroParametro.cpp"
