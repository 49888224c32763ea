#pragma once
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class TCliente;

// The customer side of the branch exchange, without widgets: the export page's search, the lines of
// the exported customers, the comparison with the local registry and the import of one customer.
// Every operation works on the calling thread's connection (a worker declares its own).
namespace zv::cadastros::filiais {

// Search kinds of the export page, in the order of its combo box.
enum class PesquisaCliente { Codigo, Nome, CPF, CNPJ };

struct ClienteListado {
    int codigo = 0;
    QString nome;
};

// Active customers created or changed between `inicio` and `fim` (dates only, both included) whose
// field of the search kind starts with `texto` (an empty text matches every one), in code order.
QList<ClienteListado> pesquisarClientes(PesquisaCliente tipo, const QString& texto, const QDate& inicio,
                                        const QDate& fim);

// The matching keys of the import page, in the order of its radio group.
enum class ChaveCliente { Codigo, Nome, CPF_CNPJ };

// The local customer that matches the customer of the file by the key: its code, 0 when none.
// A name compares without regard to case and accents; an empty document matches no one.
int localizarCliente(const TCliente& cliente, ChaveCliente chave);

// The JSON line of the customer of that code, active or not; none when there is no such customer.
std::optional<QByteArray> linhaCliente(int codigo);

// The comparison grid of one run: one row per customer code of the file, the first line of a code
// giving the row.
class ComparacaoClientes {
public:
    struct Linha {
        QString arquivo; // code - name, as the file carries them
        QString local;   // code - name of the local customer, or the marker of a new one
    };
    // The row of the customer, or none when its code already has one in this run.
    std::optional<Linha> compara(const TCliente& cliente, ChaveCliente chave);
    // Forgets the codes already shown (a new run).
    void limpa() { m_listaCliente.clear(); }
    bool clienteJaComparado(const TCliente& cliente) const;

private:
    QSet<int> m_listaCliente;
};

// Where the import puts a NEW customer: region and salesman. Read from Quillon.ini, section
// [Filiais], keys RegiaoClientesImportados and VendedorClientesImportados (1 and 3 when absent).
// A matched customer keeps its own region and salesman.
struct DestinoClientesImportados {
    QString regiao = QStringLiteral("1");
    QString vendedor = QStringLiteral("3");

    static DestinoClientesImportados configurado();
    // Throws zv::Erro naming the setting when its region (table Regiao) or salesman (table
    // Funcionario) does not exist: checked before the import writes anything.
    void verifica() const;
    int codigoRegiao() const { return regiao.toInt(); }
    int codigoVendedor() const { return vendedor.toInt(); }
};

// Imports one customer of the file and answers the import log's line. A match by the key updates
// the local customer under its code, keeping its region, salesman and phones; otherwise the
// customer is inserted under a new code (with the region and salesman of `destino`, by the user
// `cdUsuario`, who is recorded in the event "Cadastro de cliente"). A failed save is not raised:
// its reason goes to the error log and the line says it failed.
QString importarCliente(TCliente cliente, ChaveCliente chave, const DestinoClientesImportados& destino, int cdUsuario);

} // namespace zv::cadastros::filiais
