#include "sales/pagamento/cheque/cadCheque.h"

#include "sales/pagamento/modelo/Pagamento.h"

#include <QPointer>

namespace zv::vendas {

namespace {
QPointer<TfrmCheque> g_frmCheque;
}

TfrmCheque::TfrmCheque(QWidget* dono, zv::Currency, Via via, const QSqlDatabase& db) : QDialog(dono), m_via(via), m_db(db) {}
TfrmCheque::~TfrmCheque() = default;

TfrmCheque* TfrmCheque::atual() { return g_frmCheque.data(); }
void TfrmCheque::defineAtual(TfrmCheque* dialogo) { g_frmCheque = dialogo; }

TfrmCheque::Executa& TfrmCheque::executa()
{
    static Executa f = [](QDialog* d) { return d->exec(); };
    return f;
}

TfrmCheque::PedeTexto& TfrmCheque::pedeTexto()
{
    static PedeTexto f = [](QWidget*, const QString&, const QString&) { return std::optional<QString>(); };
    return f;
}

bool TfrmCheque::abreNaVenda(zv::Currency, const QString&) { return false; }
void TfrmCheque::defineValorSolicitado(zv::Currency) {}
void TfrmCheque::defineModoBaixa(const QString&) {}
void TfrmCheque::leLinhaLeitora() {}
void TfrmCheque::atualizaNomeBanco() {}
void TfrmCheque::saiBanco() {}
bool TfrmCheque::saiCpfCnpj() { return true; }
bool TfrmCheque::adicionaCheque() { return false; }
void TfrmCheque::saiGrade() {}
bool TfrmCheque::excluiLinha(int) { return false; }
void TfrmCheque::excluiPorNumero() {}
bool TfrmCheque::confirma() { return false; }
bool TfrmCheque::eventFilter(QObject* alvo, QEvent* e) { return QDialog::eventFilter(alvo, e); }
void TfrmCheque::montaComponentes() {}
void TfrmCheque::ligaComponentes() {}
void TfrmCheque::mostraGrade() {}
void TfrmCheque::mostraTotal() {}
void TfrmCheque::focaLeitora() {}
bool TfrmCheque::confirmaVenda() { return false; }
bool TfrmCheque::confirmaBaixa() { return false; }

} // namespace zv::vendas
